#pragma once

// What the return-file tests share: a demo database, the host's return-processing form on it,
// scripted dialogs, return files written from layout tables or from the remittances the
// project's own writers produce, and the review rows read back as text.

#include "host/forms/U_Processar_Retorno.h"
#include "platform/ui/ScriptedDialogService.h"
#include "support/TestDatabase.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>
#include <memory>

class TEnvioPagamentoBanco;
class TSenhaPagamentoBanco;

using TProcessador = void (*)(TProcessamentoRetorno**);
using TEscritor = void (*)(TEnvioPagamentoBanco**, TSenhaPagamentoBanco*);

// One field of a layout table: positions de..ate (1-based, inclusive) and the text that fills them.
struct TCampo {
    int de;
    int ate;
    QString valor;
};

// A record of the given length: blanks, with each field of the table at its positions. A field
// whose text does not fill its positions exactly, or that overlaps another, fails the test.
QString Registro(int tamanho, const std::vector<TCampo>& campos);
// The same over an existing record (a remittance line turned into its return).
QString Altera(const QString& registro, const std::vector<TCampo>& campos);
// A CNAB 240 record of the bank: type at 8, batch number, and the fields of its table. A file
// header (type '0') holds, at the positions its table leaves free, what the return header of the
// demo's account at the bank holds (CabecalhoCnab240).
QString Cnab240(const QString& banco, char tipo, const std::vector<TCampo>& campos);
// The company's fields of a CNAB 240 return header of the demo's account at the bank: 18 the kind
// of inscription, 19-32 the CNPJ, 33-52 the agreement as the bank's writer puts it, 53-57 the
// agency with its digit at 58, 59-70 the account with its digit at 71 (Itaú at 72), and 143 "2"
// (a return); none for a bank without a demo account.
std::vector<TCampo> CabecalhoCnab240(const QString& banco);
// The return headers of the bank-own layouts for the demo's accounts. Pag-For: 1 "0", 2-9 the
// company's code at the bank (123456), 11-25 its CNPJ, 68 the kind of return, 106 ("0" a
// remittance). Safra: 1 "0", 2 the kind ("1" remittance, "2" return), 27-34 the company's code
// (00012345), 38-44 the agency (21).
QString CabecalhoPagfor(const QString& tipo, const QString& remessa = QStringLiteral("1"));
QString CabecalhoSafra(const QString& tipo = QStringLiteral("2"));
// What the readers say of a remittance of their layout given as a return (its mark and where).
QString MensagemRemessa(const QString& leiaute, const QString& marca, const QString& onde);

// Unibanco's payment records (type "2") begin with the paying account: 2-5 the agency, 6-11 the
// account, 12 its digit (the demo's 0123, 456789-0).
std::vector<TCampo> ContaUnibanco();
// A detail record of a segment (its letter at 14) with the fields of its table.
QString Segmento(const QString& banco, char letra, const std::vector<TCampo>& campos);
// The counts a file's trailers carry, at the positions of each layout's table: CNAB 240 batch
// trailers count their batch's records (18-23), the file trailer the batches (18-23) and the
// file's records (24-29); the Pag-For trailer counts the records at 2-7 and 495-500; the Safra
// trailer numbers itself, the file's last record, at 395-400.
QStringList Cnab240Contado(QStringList linhas);
QStringList PagforContado(QStringList linhas);
QStringList SafraContado(QStringList linhas);
QString Z(int largura, const QString& texto);  // zero-filled on the left
QString B(int largura, const QString& texto);  // blank-filled on the right
QString Z(int largura, qint64 numero);

class RetornoTest : public ::testing::Test {
protected:
    RetornoTest();
    ~RetornoTest() override;

    // Writes the lines as a Windows-1252 file (CR LF, or LF alone) and returns its path.
    QString Grava(const QStringList& linhas, bool crLf = true, const QString& nome = QStringLiteral("RETORNO.RET"));
    QString GravaBytes(const QByteArray& conteudo, const QString& nome = QStringLiteral("RETORNO.RET"));
    // Runs a processor on the file, from the return screen of the bank (Banco, or the demo bank
    // whose layout the processor reads); false when it ended with the silent abort.
    bool Executa(TProcessador processador, const QString& caminho);
    // The same, for a file the reader refuses: the refusal's message ("" when it read the file).
    QString Recusa(TProcessador processador, const QString& caminho);
    // The demo bank of each processor's layout.
    static int BancoDoProcessador(TProcessador processador);
    // The review rows (of the return screen, or of the review given), each as the given columns
    // joined by "|" (dates dd/mm/yyyy, amounts with two decimals, null as "").
    QStringList Linhas(const QStringList& colunas, const TQuery* revisao = nullptr) const;
    // The lines of the remittance file that a writer of the project writes for a payment, on the
    // host's sending forms or (semTela) on the payment alone, as a job holds it.
    QStringList Remessa(int pagamento, TEscritor escritor, bool semTela = false);
    // Rows changed on the connection so far, and the state of the tables a return touches.
    long long Alteracoes() const;
    QString EstadoItens() const;

    int Banco = 0;
    TestDatabase db;
    QTemporaryDir pasta;
    ScriptedDialogService dialogs;
    std::unique_ptr<ScopedDialogService> scopedDialogs;
    std::unique_ptr<TF_Processar_Retorno> form;
};
