/*
 * Builds expected remittance records and runs the writers under controlled conditions. A test
 * describes a record as a field table, joins records with CRLF and compares bytes. The fixture
 * installs a process-wide clock and preview handler, opens a payment on the two forms, then runs a
 * writer and reads back log and folder.
 */
#include "RemessaTestSupport.h"

#include "payments/remittance/U_RemessaPagamento.h"
#include "platform/core/Exception.h"
#include "platform/report/TQuickRep.h"
#include "suitedb/packages/Packages.h"

#include <QDir>
#include <QFile>

QString MontaRegistro(int tamanho, std::initializer_list<TCampoEsperado> campos)
{
    // The explicit QList picks the other overload; passing the initializer_list itself would call
    // this function again without end.
    return MontaRegistro(tamanho, QList<TCampoEsperado>(campos));
}

QString MontaRegistro(int tamanho, const QList<TCampoEsperado>& campos)
{
    QString r;
    int proxima = 1;
    for (const TCampoEsperado& c : campos) {
        EXPECT_EQ(c.posicao, proxima) << "field out of place at " << c.posicao;
        EXPECT_EQ(c.valor.size(), c.largura) << "field " << c.posicao << " \"" << c.valor.toStdString() << "\"";
        r += c.valor;
        // Restarts from the declared position, so one gap is reported once: a field at 1 of width
        // 3 makes 4 the next expected start.
        proxima = c.posicao + c.largura;
    }
    EXPECT_EQ(proxima - 1, tamanho) << "record does not fill its length";
    return r;
}

// Padding does not cut: Z(5, "42") gives "00042", while an overlong text stays long and fails the
// width check in MontaRegistro.
QString Z(int largura, const QString& texto) { return texto.rightJustified(largura, u'0'); }
QString B(int largura, const QString& texto) { return texto.leftJustified(largura, u' '); }
QString S(int largura) { return QString(largura, u' '); }
QString N(int largura) { return QString(largura, u'0'); }

QByteArray ComCrLf(const QStringList& linhas)
{
    QByteArray b;
    for (const QString& l : linhas)
        b += l.toLatin1() + "\r\n";
    return b;
}

QByteArray LeArquivo(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void AtualizaGolden(const QString& caminho, const QByteArray& conteudo)
{
    if (qEnvironmentVariable("KORVU_ATUALIZA_GOLDEN") != u"1")
        return;
    QFile f(caminho);
    // A failed assertion returns from this helper only; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

RemessaTest::RemessaTest()
    : scopedDialogs(std::make_unique<ScopedDialogService>(dialogs)),
      envio(std::make_unique<TF_Enviar_Pagamento_Banco>(nullptr, QStringLiteral("Data_Base"))),
      senha(std::make_unique<TF_Enviar_Pagamento_Banco_Senha>())
{
    SetRelogioRemessa([] { return QDateTime(QDate(2026, 12, 15), QTime(20, 13, 45)); });
    TQuickRep::SetPreviewHandler([this](TQuickRep& report, QWidget*) {
        ++previews;
        if (aoVisualizar)
            aoVisualizar(report);
    });
}

RemessaTest::~RemessaTest()
{
    // The handler captured this fixture, so it is removed before the members it uses are
    // destroyed.
    TQuickRep::SetPreviewHandler({});
    SetRelogioRemessa({});
}

void RemessaTest::Abre(int pagamento)
{
    envio->AbrePagamento(pagamento, Diretorio());
    LimpaLogRemessa(QStringLiteral("Data_Base"));
    senha->ZeraContadores();
}

bool RemessaTest::Executa(void (*escritor)(TEnvioPagamentoBanco**, TSenhaPagamentoBanco*))
{
    TEnvioPagamentoBanco* variavel = envio.get();
    try {
        escritor(&variavel, senha.get());
        return true;
    } catch (const EAbort&) {
        return false;
    }
}

QStringList RemessaTest::Log() const
{
    return db.Linhas(QStringLiteral("SELECT CAST(SEQUENCIAL_TITULO_PAGAR AS INTEGER), OBSERVACAO FROM KORVU_FIN.LOG_REMESSA_PAGFOR"
                                    " WHERE SEQUENCIAL_TITULO_PAGAR IS NOT NULL AND OBSERVACAO IS NOT NULL ORDER BY ORDEM"),
                     QStringLiteral("|"), QString());
}

QStringList RemessaTest::ArquivosSaida() const
{
    return QDir(saida.path()).entryList(QDir::Files, QDir::Name);
}
