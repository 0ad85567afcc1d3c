/*
 * Builds fixed-width return files, runs a processor over them on the demo form and reads the
 * review rows back as text. The record builders all end in Altera, which checks each field's width
 * and place and reports a bad table as a test failure. The functions that fill in trailer counts
 * work on the finished list of lines, so they come last, just before Grava writes the file.
 * Executa then hands the file's path to the form, prepares the review and calls the processor. The
 * constructor fixes the remittance clock and marks the demo payments, and the destructor gives the
 * clock back.
 */
#include "RetornoTestSupport.h"

#include "host/forms/U_Enviar_Pagamento_Banco.h"
#include "payments/remittance/U_RemessaPagamento.h"
#include "payments/returns/U_ProcessarRetornoBradesco.h"
#include "payments/returns/U_ProcessarRetornoBradescoCNAB240.h"
#include "payments/returns/U_ProcessarRetornoCNAB240.h"
#include "payments/returns/U_ProcessarRetornoHSBC.h"
#include "payments/returns/U_ProcessarRetornoItau.h"
#include "payments/returns/U_ProcessarRetornoREAL.h"
#include "payments/returns/U_ProcessarRetornoSafra.h"
#include "payments/returns/U_ProcessarRetornoSantander.h"
#include "payments/returns/U_ProcessarRetornoUnibanco.h"
#include "platform/core/Ansi.h"
#include "platform/core/Exception.h"
#include "platform/data/TField.h"
#include "platform/data/TQuery.h"
#include "platform/data/TEngine.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

// Neither filler cuts a text that is already too long; it comes back whole and Altera's width
// check reports it. Z(13, 50000) gives "0000000050000".
QString Z(int largura, const QString& texto) { return texto.rightJustified(largura, u'0'); }
QString B(int largura, const QString& texto) { return texto.leftJustified(largura, u' '); }
QString Z(int largura, qint64 numero) { return Z(largura, QString::number(numero)); }

// Overlaps are looked for within one call only. A later call may write over positions already
// filled, which is how the count functions below complete their trailers.
QString Altera(const QString& registro, const std::vector<TCampo>& campos)
{
    QString r = registro;
    // One slot more than the record has characters, so the 1-based positions index it directly and
    // slot 0 stays unused.
    QVector<bool> ocupada(r.size() + 1, false);
    for (const TCampo& c : campos) {
        const int largura = c.ate - c.de + 1;
        EXPECT_EQ(c.valor.size(), largura) << "field " << c.de << "-" << c.ate << " \"" << c.valor.toStdString() << "\"";
        EXPECT_LE(c.ate, r.size()) << "field " << c.de << "-" << c.ate << " beyond the record";
        // The failed checks above do not stop the function, so the loop has its own bound at the
        // record's end to stay inside ocupada.
        for (int p = c.de; p <= c.ate && p <= r.size(); ++p) {
            EXPECT_FALSE(ocupada[p]) << "fields overlap at " << p;
            ocupada[p] = true;
        }
        // Cutting and then padding gives exactly the field's width, so even a wrong value leaves
        // the later fields of a record in place. Field 33-52 replaces 20 characters from index 32.
        r.replace(c.de - 1, largura, c.valor.left(largura).leftJustified(largura));
    }
    return r;
}

QString Registro(int tamanho, const std::vector<TCampo>& campos) { return Altera(QString(tamanho, u' '), campos); }

std::vector<TCampo> CabecalhoCnab240(const QString& banco)
{
    // The demo's accounts (suitedb/demo), each as its bank's payment file writes it.
    struct Conta {
        const char* banco;
        QString convenio;  // 33-52
        const char* agencia;
        const char* digitoAgencia;
        const char* conta;
        const char* digitoConta;  // 71-72
    };
    // Each text must have the exact width of its positions: 20 for the agreement, 5 for the
    // agency, 1 for its digit, 12 for the account, 2 for the last column. That last column is why
    // 341 can put its digit at 72, with " 7", while 748 puts it at 71, with "1 ".
    const Conta contas[] = {
        {"748", B(20, "7480123"), "00718", "6", "000000456789", "1 "},
        {"041", B(20, "7480123"), "00100", "8", "000000612345", "17"},
        {"001", B(20, "123456789" "0126"), "03064", "2", "000000045678", "9 "},
        {"237", B(20, "240123"), "03210", "1", "000000067890", "2 "},
        {"341", B(20, ""), "00457", " ", "000000012345", " 7"},
        // Bank 33, agency 2271, the company's code 3300987654 in 12, zero-filled to 20.
        {"033", Z(20, "33" "2271" "003300987654"), "02271", "0", "000013000456", "3 "},
        // The company's code at 33-38; the account with its first check digit, the last at 71.
        {"399", B(20, "012345"), "00401", " ", "000001234567", "8 "},
        {"356", B(20, "0912" "7654321" "PG"), "00912", " ", "000007654321", "5 "},
    };
    for (const Conta& c : contas)
        if (banco == QLatin1String(c.banco))
            return {{18, 18, "2"}, {19, 32, "11222333000181"}, {33, 52, c.convenio}, {53, 57, c.agencia}, {58, 58, c.digitoAgencia},
                    {59, 70, c.conta}, {71, 72, c.digitoConta}, {143, 143, "2"}};
    // With no entry here, a file header keeps blanks wherever its own table says nothing.
    return {};
}

QString Cnab240(const QString& banco, char tipo, const std::vector<TCampo>& campos)
{
    // Positions 1-8 are filled here, so a caller's table that names them fails as an overlap. Only
    // the file header and file trailer get batch 0000; all other types go to batch 0001.
    std::vector<TCampo> todos = {{1, 3, banco}, {4, 7, tipo == '0' || tipo == '9' ? QStringLiteral("0000") : QStringLiteral("0001")},
                                 {8, 8, QString(QChar::fromLatin1(tipo))}};
    todos.insert(todos.end(), campos.begin(), campos.end());
    if (tipo == '0')
        for (const TCampo& c : CabecalhoCnab240(banco)) {
            // A default field gives way as a whole when the caller's table touches any of its
            // positions. A caller's field at 53-58 drops both 53-57 and 58, while one at 143
            // replaces only the "2" there.
            bool livre = true;
            for (const TCampo& dado : campos)
                livre = livre && (c.ate < dado.de || c.de > dado.ate);
            if (livre)
                todos.push_back(c);
        }
    return Registro(240, todos);
}

QString CabecalhoPagfor(const QString& tipo, const QString& remessa)
{
    return Registro(500, {{1, 1, "0"}, {2, 9, "00123456"}, {10, 10, "2"}, {11, 25, "011222333000181"}, {68, 68, tipo}, {106, 106, remessa}});
}

QString CabecalhoSafra(const QString& tipo)
{
    return Registro(400, {{1, 1, "0"}, {2, 2, tipo}, {27, 34, "00012345"}, {38, 44, "0000021"}});
}

std::vector<TCampo> ContaUnibanco() { return {{2, 5, "0123"}, {6, 11, "456789"}, {12, 12, "0"}}; }

QString Segmento(const QString& banco, char letra, const std::vector<TCampo>& campos)
{
    // Each detail carries the same "00001" at 9-13, and the count functions do not renumber it.
    // The caller's table must leave 9-14 free.
    std::vector<TCampo> todos = {{9, 13, QStringLiteral("00001")}, {14, 14, QString(QChar::fromLatin1(letra))}};
    todos.insert(todos.end(), campos.begin(), campos.end());
    return Cnab240(banco, '3', todos);
}

namespace {

QString contador(int largura, qint64 n) { return QString::number(n).rightJustified(largura, u'0'); }

}  // namespace

// Works on its own copy of the lines, in file order, telling them apart by the character at
// position 8. For a file header, batch header, two details, batch trailer and file trailer, the
// batch trailer gets 000004 and the file trailer gets 000001 and 000006.
QStringList Cnab240Contado(QStringList linhas)
{
    int lotes = 0;
    int registrosLote = 0;
    for (QString& l : linhas) {
        const QString tipo = l.mid(7, 1);
        if (tipo == u"1") {
            // Starts at 1 rather than 0 because the batch header is itself a record of the batch.
            registrosLote = 1;
        } else if (tipo == u"5") {
            ++lotes;
            // The trailer counts itself too, hence the one added.
            l = Altera(l, {{18, 23, contador(6, registrosLote + 1)}});
        } else if (tipo == u"9") {
            // The batch count is complete only because the file trailer comes after the batch
            // trailers. The record count is the whole list, header and trailer included.
            l = Altera(l, {{18, 23, contador(6, lotes)}, {24, 29, contador(6, linhas.size())}});
        } else if (tipo != u"0") {
            ++registrosLote;
        }
    }
    return linhas;
}

// The last line is taken as the trailer whatever its type, so the list must be complete when it
// gets here. An empty list comes back empty.
QStringList PagforContado(QStringList linhas)
{
    if (!linhas.isEmpty())
        linhas.last() = Altera(linhas.last(), {{2, 7, contador(6, linhas.size())}, {495, 500, contador(6, linhas.size())}});
    return linhas;
}

QStringList SafraContado(QStringList linhas)
{
    if (!linhas.isEmpty())
        linhas.last() = Altera(linhas.last(), {{395, 400, contador(6, linhas.size())}});
    return linhas;
}

int RetornoTest::BancoDoProcessador(TProcessador p)
{
    // Two processors share bank 237, one for each of its layouts, so the search goes from
    // processor to bank and could not be turned round.
    const std::pair<TProcessador, int> bancos[] = {
        {ProcessarRetornoCNAB240, 748}, {ProcessarRetornoBrasil, 1},  {ProcessarRetornoBradescoCNAB240, 237},
        {ProcessarRetornoItau, 341},    {ProcessarRetornoSantander, 33}, {ProcessarRetornoHSBC, 399},
        {ProcessarRetornoReal, 356},    {ProcessarRetornoBradesco, 237}, {ProcessarRetornoUnibanco, 409},
        {ProcessarRetornoSafra, 422},
    };
    for (const auto& [processador, banco] : bancos)
        if (processador == p)
            return banco;
    ADD_FAILURE() << "processor without a demo bank";
    return 0;
}

// The dialogs are put in place before the form is built and outlive it, because members are built
// in declaration order and destroyed in reverse.
RetornoTest::RetornoTest()
    : scopedDialogs(std::make_unique<ScopedDialogService>(dialogs)),
      form(std::make_unique<TF_Processar_Retorno>(nullptr, QStringLiteral("Data_Base")))
{
    SetRelogioRemessa([] { return QDateTime(QDate(2026, 12, 15), QTime(20, 13, 45)); });
    // The demo's payments as sent to their banks: the returns answer them.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'E'"));
}

// The clock is set through a free function and is no member of the fixture, so it has to be handed
// back here or it would outlast the test.
RetornoTest::~RetornoTest() { SetRelogioRemessa({}); }

// The file closes when f goes out of scope on return, so the processor finds all of its bytes.
// Writing again under the same name replaces the earlier content.
QString RetornoTest::GravaBytes(const QByteArray& conteudo, const QString& nome)
{
    const QString caminho = pasta.filePath(nome);
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
    return caminho;
}

QString RetornoTest::Grava(const QStringList& linhas, bool crLf, const QString& nome)
{
    QByteArray b;
    // The last line gets its line ending as well, so the file ends with a break.
    for (const QString& l : linhas)
        b += ToWindows1252(l) + (crLf ? "\r\n" : "\n");
    return GravaBytes(b, nome);
}

// Only the silent abort is turned into false; any other exception passes through to the caller,
// and the tests for bad dates and amounts rely on that.
bool RetornoTest::Executa(TProcessador processador, const QString& caminho)
{
    form->Edit2->setText(caminho);
    form->DefineBanco(Banco > 0 ? Banco : BancoDoProcessador(processador));
    form->PreparaRevisao();
    // The processor takes the address of a base-class pointer, which the form's own pointer cannot
    // supply directly. The form stays owned by the fixture.
    TProcessamentoRetorno* variavel = form.get();
    try {
        processador(&variavel);
        return true;
    } catch (const EAbort&) {
        return false;
    }
}

// The result of Executa is dropped, so a silent abort also gives "". A test that must tell the two
// apart should call Executa itself.
QString RetornoTest::Recusa(TProcessador processador, const QString& caminho)
{
    try {
        Executa(processador, caminho);
    } catch (const Exception& e) {
        return e.Message;
    }
    return QString();
}

QString MensagemRemessa(const QString& leiaute, const QString& marca, const QString& onde)
{
    return QStringLiteral("Atenção! Não pode ser processado no Retorno um arquivo de Remessa: o arquivo é uma remessa, não um retorno (o "
                          "header do leiaute %1 traz \"%2\", remessa, %3). É o arquivo que foi enviado ao banco; processe o arquivo de "
                          "retorno que o banco devolveu.")
        .arg(leiaute, marca, onde);
}

QStringList RetornoTest::Linhas(const QStringList& colunas, const TQuery* revisao) const
{
    QStringList linhas;
    const TQuery& r = revisao ? *revisao : *form->Q_Retorno;
    // A review that was not opened gives the same empty list as one without rows.
    if (!r.Active())
        return linhas;
    for (int i = 0; i < r.RecordCount(); ++i) {
        QStringList campos;
        for (const QString& c : colunas) {
            const TField& f = r.FieldByName(c);
            const QVariant v = r.RowValue(i, f.Index());
            // The null test comes first, so a missing date or amount shows as "" and not as a
            // converted default such as 0.00. Amounts are recognised by the column name's VALOR
            // prefix, not by type.
            if (v.isNull())
                campos << QString();
            else if (f.DataType == ftDate)
                campos << v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
            else if (c.startsWith(QStringLiteral("VALOR")))
                campos << QString::number(v.toDouble(), 'f', 2);
            else
                campos << TField::VariantToString(v, f.DataType);
        }
        linhas << campos.join(u'|');
    }
    return linhas;
}

QStringList RetornoTest::Remessa(int pagamento, TEscritor escritor, bool semTela)
{
    std::unique_ptr<TEnvioPagamentoBanco> envio;
    std::unique_ptr<TSenhaPagamentoBanco> senha;
    if (semTela) {
        envio = std::make_unique<TEnvioPagamentoBanco>(QStringLiteral("Data_Base"));
        senha = std::make_unique<TSenhaPagamentoBanco>();
    } else {
        envio = std::make_unique<TF_Enviar_Pagamento_Banco>(nullptr, QStringLiteral("Data_Base"));
        senha = std::make_unique<TF_Enviar_Pagamento_Banco_Senha>();
    }
    // One folder per payment, so that another payment's file does not upset the check for exactly
    // one file below.
    const QString saida = pasta.filePath(QStringLiteral("remessa%1").arg(pagamento));
    QDir().mkpath(saida);
    envio->AbrePagamento(pagamento, saida + u'/');
    LimpaLogRemessa(QStringLiteral("Data_Base"));
    senha->ZeraContadores();
    TEnvioPagamentoBanco* variavel = envio.get();
    escritor(&variavel, senha.get());
    // Santander's writer names its file ".TXT", the others ".REM".
    const QStringList arquivos = QDir(saida).entryList({QStringLiteral("*.REM"), QStringLiteral("*.TXT")}, QDir::Files);
    // The dialog texts go into the failure message, so a writer that stopped with a dialog shows
    // its reason.
    EXPECT_EQ(arquivos.size(), 1) << dialogs.Texts().join(u'\n').toStdString();
    if (arquivos.isEmpty())
        return {};
    QFile f(QDir(saida).filePath(arquivos.first()));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList linhas = FromWindows1252(f.readAll()).split(QStringLiteral("\r\n"));
    // Splitting text that ends in CR LF leaves an empty last piece, which is no record and would
    // raise the trailer counts.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    // What the writer said is dropped, so that a test sees only the dialogs of the return it runs
    // next.
    dialogs.Clear();
    return linhas;
}

// A running total that already moves during set-up, so compare a reading before the run with one
// after it.
long long RetornoTest::Alteracoes() const { return db.Handle()->TotalChanges(); }

QString RetornoTest::EstadoItens() const
{
    return db.Linhas(QStringLiteral("SELECT SEQUENCIAL_ITEM_PAGAMENTO, RETORNO, SITUACAO_RETORNO, DATA_RETORNO, OCORRENCIA_RETORNO"
                                    " FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO ORDER BY 1"),
                     QStringLiteral(":"))
               .join(u' ')
         + u'#'
         + db.Linhas(QStringLiteral("SELECT SEQUENCIAL_ITEM_PAGAMENTO, RETORNO, SITUACAO_RETORNO FROM KORVU_FIN.ITEM_PAGAMENTO_TRANSFERENCIA ORDER BY 1"),
                     QStringLiteral(":"))
               .join(u' ');
}
