/*
 * Cuts a typed bank barcode or typeable line into the columns of a modality row, following a field
 * layout, and supplies the grid that shows those columns. The layout is read from the bank
 * register or taken from the fixed one of LeiauteBoletoFebraban; VerificaEntradaBoleto judges the
 * text and CortaCodigoBarras writes the row. LinhasGradeLeiaute works out which part of a column
 * each grid line shows, and TrocaPecaCampoBoleto puts an edited part back. Several fields may feed
 * one column, so the cut and the grid have to walk the layout in the same order.
 */
#include "payables/modalities/CodigoBarrasBoleto.h"

#include "payables/banks/RegrasBanco.h"
#include "payables/modalities/CodBarFEBRABAN.h"
#include "payables/modalities/ListasModalidade.h"
#include "payables/modalities/RegrasModalidade.h"
#include "platform/core/Currency.h"
#include "platform/data/TQuery.h"
#include "platform/data/TRowStore.h"
#include "shared/Rotinas.h"

#include <QSet>

#include <cstdlib>

namespace {

// True for an empty text too; the cut of the value tests for that separately.
bool soDigitosBoleto(const QString& t)
{
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

}  // namespace

QList<TCampoLeiauteBoleto> LeLeiauteCodigoBarras(const QVariant& idTipoCodBar, int tipo)
{
    QList<TCampoLeiauteBoleto> r;
    // Without a type there is no layout: the list comes back empty and no query is run.
    if (idTipoCodBar.isNull() || idTipoCodBar.toString().trimmed().isEmpty())
        return r;
    TQuery q;
    // Fields with the same ORDEM are put in a fixed order by the second sort key, so the pieces of
    // a column are joined the same way on each reading.
    q.SetSQLText(QStringLiteral("/*PRG #6018 */ SELECT ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO FROM KORVU_FIN.V_CONFIG_BOLETO"
                                " WHERE ID_TIPO_CODBAR = :id_tipo_codbar AND TIPO = :tipo ORDER BY ORDEM, SEQUENCIAL_CONFIG_BOLETO"));
    q.ParamByName(QStringLiteral("id_tipo_codbar")).SetAsInteger(idTipoCodBar.toLongLong());
    q.ParamByName(QStringLiteral("tipo")).SetAsInteger(tipo);
    q.Open();
    // The column name is trimmed and upper-cased because the functions below compare it exactly,
    // for instance with "VALOR_DOCUMENTO".
    for (; !q.Eof(); q.Next())
        r.append({q.FieldByName(QStringLiteral("ORDEM")).AsInteger(), q.FieldByName(QStringLiteral("NOME_CAMPO")).AsString().trimmed().toUpper(),
                  q.FieldByName(QStringLiteral("DESCRICAO")).AsString(), q.FieldByName(QStringLiteral("POSICAO")).AsInteger(),
                  q.FieldByName(QStringLiteral("TAMANHO")).AsInteger()});
    return r;
}

// Positions count from 1. In the typeable line, positions 10, 21 and 32 belong to no field: they
// are the check digits of its first three groups. The free field comes there in pieces of 5, 10
// and 10, the same 25 digits that the barcode holds in one run from 20 to 44.
QList<TCampoLeiauteBoleto> LeiauteBoletoFebraban(int tipo)
{
    if (tipo == tlLinhaDigitavel)
        return {{1, QStringLiteral("CODIGO_BANCO"), QStringLiteral("Banco"), 1, 3},
                {2, QStringLiteral("MOEDA"), QStringLiteral("Moeda"), 4, 1},
                {3, QStringLiteral("CAMPO_LIVRE"), QStringLiteral("Campo Livre (1-5)"), 5, 5},
                {4, QStringLiteral("CAMPO_LIVRE"), QStringLiteral("Campo Livre (6-15)"), 11, 10},
                {5, QStringLiteral("CAMPO_LIVRE"), QStringLiteral("Campo Livre (16-25)"), 22, 10},
                {6, QStringLiteral("DIGITO_CODIGO_BARRA"), QStringLiteral("Dígito Verificador"), 33, 1},
                {7, QStringLiteral("FATOR_VENCIMENTO"), QStringLiteral("Fator de Vencimento"), 34, 4},
                {8, QStringLiteral("VALOR_DOCUMENTO"), QStringLiteral("Valor do Documento"), 38, 10}};
    return {{1, QStringLiteral("CODIGO_BANCO"), QStringLiteral("Banco"), 1, 3},
            {2, QStringLiteral("MOEDA"), QStringLiteral("Moeda"), 4, 1},
            {3, QStringLiteral("DIGITO_CODIGO_BARRA"), QStringLiteral("Dígito Verificador"), 5, 1},
            {4, QStringLiteral("FATOR_VENCIMENTO"), QStringLiteral("Fator de Vencimento"), 6, 4},
            {5, QStringLiteral("VALOR_DOCUMENTO"), QStringLiteral("Valor do Documento"), 10, 10},
            {6, QStringLiteral("CAMPO_LIVRE"), QStringLiteral("Campo Livre"), 20, 25}};
}

// Keeps the first field of each pair of description and column, in layout order.
QList<TCampoLeiauteBoleto> CamposDistintosLeiaute(const QList<TCampoLeiauteBoleto>& leiaute)
{
    QList<TCampoLeiauteBoleto> r;
    QSet<QString> vistos;
    for (const TCampoLeiauteBoleto& c : leiaute) {
        // The zero character keeps the two parts apart; without it "AB" with "C" and "A" with "BC"
        // would give the same key.
        const QString chave = c.Descricao + QChar(0) + c.NomeCampo;
        if (!vistos.contains(chave)) {
            vistos.insert(chave);
            r.append(c);
        }
    }
    return r;
}

// A column fed by one field is shown whole, marked by length -1; one fed by several is shown piece
// by piece. For the fixed typeable line, the three CAMPO_LIVRE lines start at 0, 5 and 15 with
// lengths 5, 10 and 10.
QList<TLinhaGradeLeiaute> LinhasGradeLeiaute(const QList<TCampoLeiauteBoleto>& leiaute)
{
    // Where each piece starts in its column: the pieces are joined in ORDEM order by the cut.
    QHash<QString, int> pecas, comprimento;
    // Keyed by the address of each field. This works because both loops walk the same constant
    // list by reference; a loop over copies would find nothing.
    QHash<const TCampoLeiauteBoleto*, int> inicio;
    for (const TCampoLeiauteBoleto& c : leiaute) {
        ++pecas[c.NomeCampo];
        // The start is the length gathered so far, so it has to be read before this field's own
        // length is added.
        inicio.insert(&c, comprimento.value(c.NomeCampo));
        comprimento[c.NomeCampo] += std::max(c.Tamanho, 0);
    }
    QList<TLinhaGradeLeiaute> r;
    QSet<QString> vistos;
    for (const TCampoLeiauteBoleto& c : leiaute) {
        const QString chave = c.Descricao + QChar(0) + c.NomeCampo;
        // A repeated pair gets no line of its own, but the first loop has already counted its
        // length, so the starts of later pieces remain right.
        if (vistos.contains(chave))
            continue;
        vistos.insert(chave);
        // An amount is one number: it is shown whole.
        if (pecas.value(c.NomeCampo) > 1 && c.NomeCampo != u"VALOR_DOCUMENTO")
            r.append({c.Descricao, c.NomeCampo, inicio.value(&c), std::max(c.Tamanho, 0)});
        else
            r.append({c.Descricao, c.NomeCampo, 0, -1});
    }
    return r;
}

// Returns the whole column value with one piece replaced; when the typed text is too long, the
// value comes back unchanged and falha says why. Typing "12" into a piece at 5 of length 3 turns
// "ABCDEFGHIJ" into "ABCDE12 IJ": the blank holds the place of the pieces after it.
QString TrocaPecaCampoBoleto(const QString& valor, const TLinhaGradeLeiaute& linha, const QString& peca, QString& falha)
{
    falha.clear();
    if (linha.Tamanho < 0)
        return peca;
    const QString digitado = peca.trimmed();
    if (digitado.size() > linha.Tamanho) {
        falha = QStringLiteral("Atenção! \"%1\" tem %2 posições; \"%3\" tem %4.")
                    .arg(linha.Descricao)
                    .arg(linha.Tamanho)
                    .arg(digitado)
                    .arg(digitado.size());
        return valor;
    }
    // Pads the value up to the end of the piece, because QString::replace does nothing when its
    // position lies beyond the text.
    QString r = valor.leftJustified(linha.Inicio + linha.Tamanho, u' ');
    r.replace(linha.Inicio, linha.Tamanho, digitado.leftJustified(linha.Tamanho, u' '));
    // Blanks at the end hold no later piece in place, so they are dropped, and a column cleared
    // piece by piece ends up empty.
    while (r.endsWith(u' '))
        r.chop(1);
    return r;
}

// Recognizes what was typed by its length and check digits. Printed separators are removed, so
// "00190.00009" is read as "0019000009". Any other character ends the search, and the trimmed text
// is returned with its separators. Digits that match neither form keep the initial Tipo and get no
// bank.
TEntradaBoleto LeEntradaBoleto(const QString& texto)
{
    TEntradaBoleto e;
    e.Texto = texto.trimmed();
    QString digitos;
    for (const QChar c : e.Texto) {
        if (c >= u'0' && c <= u'9')
            digitos += c;
        else if (c != u'.' && c != u' ' && c != u'-')
            return e;  // not a code as printed: checked as typed
    }
    e.Texto = digitos;
    if (digitos.size() == 44 && ValidaCodigoBarras(digitos))
        e.Tipo = tlCodigoBarra;
    else if (digitos.size() == 47 && ValidaLinhaDigitavel(digitos) && ValidaCodigoBarras(LinhaDigitavelParaCodigoBarra(digitos)))
        e.Tipo = tlLinhaDigitavel;
    // Both forms begin with the three digits of the bank, so the same cut serves either.
    if (e.Tipo >= 0)
        e.Banco = digitos.left(3).toInt();
    return e;
}

// The last position the layout reads, counted from 1: a field at 20 of length 25 ends at 44. An
// empty layout gives 0, which a text of any length satisfies.
int PosicaoMaximaLeiaute(const QList<TCampoLeiauteBoleto>& leiaute)
{
    int maxima = 0;
    for (const TCampoLeiauteBoleto& c : leiaute)
        maxima = std::max(maxima, c.Posicao + c.Tamanho - 1);
    return maxima;
}

// Works in two stages: names, length and value are tested and the results gathered apart, and only
// then is the row written. A refusal therefore leaves the row as it was. An empty layout writes
// nothing and counts as success.
QString CortaCodigoBarras(const QString& texto, const QList<TCampoLeiauteBoleto>& leiaute, TRegistroModalidade& linha)
{
    // Only the barcode parts of the bank register's list: a layout cannot reach the key, the
    // amount paid or the paying bank of the row.
    for (const TCampoLeiauteBoleto& c : leiaute)
        if (!CampoLeiauteCodigoBarras(c.NomeCampo))
            return QStringLiteral("Atenção! O tipo de código de barras deste banco preenche o campo \"%1\", que não é parte do código de barras!"
                                  "\rCorrija o tipo no cadastro de bancos.")
                .arg(c.NomeCampo);
    const int maxima = PosicaoMaximaLeiaute(leiaute);
    if (texto.size() < maxima)
        return QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a parametrização desse banco!\r"
                              "Existem campos parametrizados que vão até a posição %1 e o código de barras informado possui apenas %2 posições.")
            .arg(maxima)
            .arg(texto.size());
    // Pieces in ORDEM order, joined per column; the value's pieces are its digits of cents.
    QStringList ordem;
    QHash<QString, QString> pecas;
    for (const TCampoLeiauteBoleto& c : leiaute) {
        if (!pecas.contains(c.NomeCampo))
            ordem << c.NomeCampo;
        // Positions count from 1 and QString::mid from 0. Lengths below zero count as zero, as in
        // LinhasGradeLeiaute, so the pieces and their starts in the grid agree.
        pecas[c.NomeCampo] += texto.mid(std::max(c.Posicao, 1) - 1, std::max(c.Tamanho, 0));
    }
    // A bill whose value identifier is 7 or 9 carries a reference, not reais: its value is left
    // empty for the clerk (MensagemValorReferencia says why).
    const bool valorReferencia = texto.startsWith(u'8') && !MensagemValorReferencia(texto).isEmpty();
    QHash<QString, QVariant> valores;
    for (const QString& campo : ordem) {
        const QString peca = pecas.value(campo);
        if (campo == u"VALOR_DOCUMENTO" && valorReferencia) {
            valores.insert(campo, QVariant());
        } else if (campo == u"VALOR_DOCUMENTO") {
            // At most 15 digits, which fit a 64-bit count of cents. "0000012345" becomes 123.45.
            if (peca.isEmpty() || peca.size() > 15 || !soDigitosBoleto(peca))
                return QStringLiteral("Atenção! O Valor do Documento do código de barras (\"%1\") não é um número!").arg(peca);
            valores.insert(campo, QVariant::fromValue(Currency::FromCents(peca.toLongLong())));
        } else {
            valores.insert(campo, peca);
        }
    }
    // Nothing can be refused from here on, so the columns are set together, in the order in which
    // the layout first names them.
    for (const QString& campo : ordem)
        linha.Define(campo, valores.value(campo));
    return {};
}

QString VerificaEntradaBoleto(const QString& texto, int tipoLeiaute)
{
    // A layout type other than tlLinhaDigitavel is checked as a barcode.
    const bool linha = tipoLeiaute == tlLinhaDigitavel;
    switch (ConfereCodigoBarrasDigitado(texto, linha)) {
    case TFalhaCodigoBarras::Nenhuma: return {};
    case TFalhaCodigoBarras::Tamanho:
        return linha ? QStringLiteral("Atenção! Quantidade de dígitos da Linha Digitável Incorreta!")
                     : QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
    case TFalhaCodigoBarras::IdentificadorValor: return MensagemIdentificadorValor();
    case TFalhaCodigoBarras::DigitosCampos:
        // Said in the clerk's words: "Dac´s" (the fields' check digits) is a programmer's jargon.
        return QStringLiteral("Atenção! Linha Digitável Incorreta!\rOs dígitos verificadores dos campos da Linha Digitável não conferem!");
    case TFalhaCodigoBarras::DigitoGeral:
        // A line whose field digits are right can still carry a typo in the value or the
        // due-date factor: the general digit of the barcode it stands for tells.
        return linha ? QStringLiteral("Atenção! Linha Digitável Incorreta!\rO dígito verificador geral do código de barras não confere!")
                     : QStringLiteral("Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!");
    }
    return {};
}

// Tells whether this form of payment has its typed code checked, by the tab that the bank and its
// layout lead to. The same code can differ between tabs: "30" is checked on BradescoCnab240 but
// not on Bradesco. A bank without a tab, or an empty form of payment, gives false.
bool ModalidadeVerificaEntradaBoleto(int bancoModalidade, const QString& leiautePagfor, const QString& modalidade)
{
    const auto aba = AbaDoBanco(bancoModalidade, leiautePagfor);
    if (!aba || modalidade.isEmpty())
        return false;
    // Compares whole codes, so "81" does not match "081".
    const auto em = [&](std::initializer_list<const char*> codigos) {
        for (const char* c : codigos)
            if (modalidade == QLatin1String(c))
                return true;
        return false;
    };
    switch (*aba) {
    case TAbaModalidade::Brasil:
    case TAbaModalidade::Real:
    case TAbaModalidade::Unibanco: return em({"30", "31"});
    case TAbaModalidade::Santander: return em({"11", "30", "31"});
    case TAbaModalidade::BradescoCnab240: return em({"19", "30", "31"});
    case TAbaModalidade::Itau: return em({"13", "19", "28", "30", "31"});
    case TAbaModalidade::Bradesco:
    case TAbaModalidade::HSBC: return em({"31"});
    case TAbaModalidade::Citibank: return em({"081"});
    // The lists of these tabs are "30, 31" and "CAB, COB": a code is one of their items.
    case TAbaModalidade::Banrisul:
    case TAbaModalidade::Sofisa:
    case TAbaModalidade::Sicredi:
    case TAbaModalidade::Sicoob: return em({"30", "31"});
    case TAbaModalidade::Safra: return em({"CAB", "COB"});
    }
    // Reached by a tab that has no case above; its codes are not checked.
    return false;
}

// Formats a column for the grid. As a number, 1234567 cents become "12.345,67" and a null or blank
// value "0,00"; as text, an empty value becomes a single blank.
QString ValorGradeCampoBoleto(const QVariant& valor, bool numero)
{
    if (numero) {
        // An amount held as Currency is kept out of the blank-text test, since a QVariant of a
        // custom type may have no text form and would pass for empty.
        const bool dinheiro = valor.userType() == qMetaTypeId<Currency>();
        if (valor.isNull() || (!dinheiro && valor.toString().trimmed().isEmpty()))
            return QStringLiteral("0,00");
        // Text is first parsed as an amount; only when that fails is the variant's own conversion
        // to double used.
        Currency c;
        if (dinheiro)
            c = valor.value<Currency>();
        else if (!Currency::TryParse(valor.toString().trimmed(), c))
            c = Currency::FromDouble(valor.toDouble());
        // As every amount of the form shows it (1.234,56); read back with or without the dots.
        const qint64 centavos = c.ToCents();
        QString inteiro = QString::number(std::llabs(centavos) / 100);
        // Dots go in from the right, so the positions still to come do not shift: "12345" gets one
        // at index 2 and the loop ends.
        for (int i = int(inteiro.size()) - 3; i > 0; i -= 3)
            inteiro.insert(i, u'.');
        // The sign is added by hand because the whole part can be zero: -5 cents give "-0,05".
        return (centavos < 0 ? QStringLiteral("-") : QString()) + inteiro + u',' + QStringLiteral("%1").arg(std::llabs(centavos) % 100, 2, 10, QLatin1Char('0'));
    }
    const QString t = valor.toString();
    return t.isEmpty() ? QStringLiteral(" ") : t;
}

// An in-memory dataset of three text columns for the grid. NOME_CAMPO is hidden but kept in each
// row, as it tells which column of the modality row a line belongs to.
TGradeCampoBoleto::TGradeCampoBoleto(QObject* owner) : TDataSet(owner)
{
    CachedUpdates = true;
    DefineField(QStringLiteral("DESCRICAO_CAMPO"), ftString).DisplayLabel = QStringLiteral("Campo");
    DefineField(QStringLiteral("VALOR_CAMPO"), ftString).DisplayLabel = QStringLiteral("Valor");
    TField& nome = DefineField(QStringLiteral("NOME_CAMPO"), ftString);
    nome.DisplayLabel = QStringLiteral("Coluna");
    nome.Visible = false;
}

void TGradeCampoBoleto::Carrega(const QList<TLinha>& linhas)
{
    // The rows are built from linhas_ on opening, so the dataset is closed before the list
    // changes. An empty list leaves it closed.
    Close();
    linhas_ = linhas;
    if (!linhas_.isEmpty())
        Open();
}

// RecNo counts from 1; a position outside the list gives a blank line. The result is the line as
// Carrega received it, not the values edited in the grid since.
TGradeCampoBoleto::TLinha TGradeCampoBoleto::LinhaAtual() const
{
    const int i = RecNo() - 1;
    return i >= 0 && i < linhas_.size() ? linhas_.at(i) : TLinha{};
}

// Builds one row for each entry of linhas_, in the same order, which LinhaAtual depends on when it
// turns a record number into an index.
void TGradeCampoBoleto::InternalOpen(std::vector<TColumn>& columns, std::vector<TRow>& rows, std::unique_ptr<TRowStore>& store)
{
    columns = {{QStringLiteral("DESCRICAO_CAMPO"), ftString}, {QStringLiteral("VALOR_CAMPO"), ftString}, {QStringLiteral("NOME_CAMPO"), ftString}};
    store = std::make_unique<TRowStore>(3);
    for (const TLinha& l : linhas_) {
        store->BeginRow();
        // The texts have to be added in the order of the columns declared above.
        for (const QString* t : {&l.Descricao, &l.Valor, &l.NomeCampo}) {
            // The UTF-8 bytes are held in a variable because constData is valid only while the
            // array lives; the size passed is in bytes, not characters.
            const QByteArray b = t->toUtf8();
            store->AddText(b.constData(), int(b.size()));
        }
        rows.push_back({store->EndRow(), nullptr});
    }
}

void TGradeCampoBoleto::InternalApply(TUpdateKind, const TRecord&)
{
    // The grid's values reach the row through the modality form only.
}
