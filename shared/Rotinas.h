#pragma once

// Rotinas: the module's plain string routines (fills, trimming, month names, accent removal,
// CNPJ/CPF and CEP numbers) and the check digits of bank documents (barcode, typeable line,
// modulo 10 and 11, agency and account digit with base 7).
// Pure functions: no state, no locale; "digit" always means '0' to '9'.

#include <QString>
#include <QStringList>
#include <QtGlobal>

class QDateTime;

QString SomenteDigitos(const QString& texto);

QString RemoveEspacosEsquerda(const QString& texto);
QString RemoveEspacosDireita(const QString& texto);
QString RemoveEspacos(const QString& texto);  // trailing blanks, then leading blanks

// Fill counts come from the untrimmed length; a longer text is never cut.
QString AlinhaDireita(const QString& texto, int largura);
QString ZerosEsquerda(const QString& texto, int largura);

QString Espacos(int n);
QString RepeteCaractere(QChar caractere, int n);
QString RepeteTexto(const QString& texto, int n);

// "Janeiro" ... "Dezembro"; empty for a number outside 1 to 12.
QString NomeMes(int mes);

// Accent and symbol removal for bank files: the result holds ASCII characters only,
// one character for each code point of the text (combining accents go with their letter).
QString RemoveAcentos(const QString& texto);
// The same text written into at most `maximo` places (the first characters of the text above):
// the count written.
qsizetype RemoveAcentos(QStringView texto, char16_t* destino, qsizetype maximo);
// The same with a-z upper-cased, in one pass: what a bank's name field takes.
qsizetype RemoveAcentosMaiusculas(QStringView texto, char16_t* destino, qsizetype maximo);

// The digits as a number of 14 (CNPJ/CPF) or 8 (CEP) digits with leading zeros; a longer
// number keeps all its digits.
QString FormataNumero14(const QString& texto);
QString FormataNumero8(const QString& texto);
// The same number written into a place of largura: false (the place left as it was or with some
// digits) when it has more digits than that.
bool FormataNumeroEm(QStringView texto, char16_t* destino, int largura);

// The caption of a person's document by its digits: "CPF" for 11, "CNPJ" for 14, "CNPJ/CPF" for
// an empty or other one (a supplier or customer may be a person or a company).
QString RotuloDocumento(const QString& documento);
// A CPF or CNPJ as documents write it: "999.999.999-99" for 11 digits, "99.999.999/9999-99" for
// 14 (marks typed in it aside); any other text is kept as stored.
QString FormataCnpjCpf(const QString& documento);

// A Brazilian phone number as people write it: "(11) 3000-0000", "(11) 93000-0000", "3000-0000";
// a text of another length of digits is kept as stored.
QString FormataTelefone(const QString& texto);

// The words of a text laid on `linhas` lines of at most `largura` characters, a word never cut
// between two lines (a word longer than a line is cut at its end); with a fill character the
// rest of every line is filled with it, one blank after the last word. Throws Exception when the
// words do not fit: a document never prints part of an amount.
QStringList QuebraEmLinhas(const QString& texto, int largura, int linhas, QChar preenchimento = QChar());

QString SubstituiCaractere(const QString& texto, QChar caractere, QChar novoCaractere);
QString RemoveTrecho(const QString& texto, int posicao, int quantidade);  // posicao is 1-based

struct TDataHoraDecodificada {
    quint16 Ano = 0;
    quint16 Mes = 0;
    quint16 Dia = 0;
    quint16 Hora = 0;
    quint16 Minuto = 0;
    quint16 Segundo = 0;
    quint16 Milissegundo = 0;
};
// A null date-time decodes as the platform's zero date, 30/12/1899 00:00.
TDataHoraDecodificada DecodificaDataHora(const QDateTime& dataHora);
void DecodificaDataHora(const QDateTime& dataHora, quint16& ano, quint16& mes, quint16& dia, quint16& hora,
                        quint16& minuto, quint16& segundo, quint16& milissegundo);

// Full path of the library (or program) file this code is linked into.
QString CaminhoModulo();

// Check digits. A character that is not a digit raises Exception (conversion error) where
// the routine needs digits. The callers check the digit count first; a wrong length gives false.
bool ValidaCodigoBarras(const QString& codigo);     // 44 digits, general digit at position 5
bool ValidaLinhaDigitavel(const QString& linha);    // 47 digits, the three field digits
// Bills and taxes (first digit 8): the general digit at position 4 of the 44 digits, and the
// digit after each of the four fields of eleven digits of the 48-digit typeable line; modulo 10
// when the third digit is 6 or 7, modulo 11 (remainder 0 or 1 giving 0) when it is 8 or 9.
bool ValidaCodigoBarrasArrecadacao(const QString& codigo);
bool ValidaLinhaDigitavelArrecadacao(const QString& linha);
// The modulo of a bill's check digits by its value identifier (third digit): 10 for 6 or 7, 11
// for 8 or 9, 0 for any other digit (no identifier of a bill).
int ModuloArrecadacao(const QString& digitos);
// The 44-digit barcode a boleto's 47-digit typeable line stands for: bank and currency, the
// general digit (position 33), due-date factor and value, the free field of the three fields
// without their check digits. A bill's 48-digit line (first digit 8): its four blocks without
// their digits.
QString LinhaDigitavelParaCodigoBarra(const QString& linha);
// A barcode or typeable line typed whole, by its digits: a boleto's (44 digits with the general
// digit at position 5; 47 with the three field digits and the general digit of the barcode it
// stands for) or, first digit 8, a bill's (44 digits, or 48 in four blocks of 11 each with its
// digit, the general digit at position 4, all by the value identifier's modulo). What fails
// first, or Nenhuma; a text that is not digits alone, or of another length, fails its Tamanho.
enum class TFalhaCodigoBarras { Nenhuma, Tamanho, IdentificadorValor, DigitosCampos, DigitoGeral };
TFalhaCodigoBarras ConfereCodigoBarrasDigitado(const QString& digitos, bool linhaDigitavel);
int CalculaDigitoModulo(const QString& digitos, int modulo);  // modulo 10 or 11; non-digits skipped
QString DigitoModulo11Base7(const QString& numero);            // agency or account up to 7 digits
