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

QString Z(int largura, const QString& texto) { return texto.rightJustified(largura, u'0'); }
QString B(int largura, const QString& texto) { return texto.leftJustified(largura, u' '); }
QString Z(int largura, qint64 numero) { return Z(largura, QString::number(numero)); }

QString Altera(const QString& registro, const std::vector<TCampo>& campos)
{
    QString r = registro;
    QVector<bool> ocupada(r.size() + 1, false);
    for (const TCampo& c : campos) {
        const int largura = c.ate - c.de + 1;
        EXPECT_EQ(c.valor.size(), largura) << "field " << c.de << "-" << c.ate << " \"" << c.valor.toStdString() << "\"";
        EXPECT_LE(c.ate, r.size()) << "field " << c.de << "-" << c.ate << " beyond the record";
        for (int p = c.de; p <= c.ate && p <= r.size(); ++p) {
            EXPECT_FALSE(ocupada[p]) << "fields overlap at " << p;
            ocupada[p] = true;
        }
        r.replace(c.de - 1, largura, c.valor.left(largura).leftJustified(largura));
    }
    return r;
}

QString Registro(int tamanho, const std::vector<TCampo>& campos) { return Altera(QString(tamanho, u' '), campos); }

QString Cnab240(const QString& banco, char tipo, const std::vector<TCampo>& campos)
{
    std::vector<TCampo> todos = {{1, 3, banco}, {4, 7, tipo == '0' || tipo == '9' ? QStringLiteral("0000") : QStringLiteral("0001")},
                                 {8, 8, QString(QChar::fromLatin1(tipo))}};
    todos.insert(todos.end(), campos.begin(), campos.end());
    return Registro(240, todos);
}

QString Segmento(const QString& banco, char letra, const std::vector<TCampo>& campos)
{
    std::vector<TCampo> todos = {{9, 13, QStringLiteral("00001")}, {14, 14, QString(QChar::fromLatin1(letra))}};
    todos.insert(todos.end(), campos.begin(), campos.end());
    return Cnab240(banco, '3', todos);
}

namespace {

QString contador(int largura, qint64 n) { return QString::number(n).rightJustified(largura, u'0'); }

}  // namespace

QStringList Cnab240Contado(QStringList linhas)
{
    int lotes = 0;
    int registrosLote = 0;
    for (QString& l : linhas) {
        const QString tipo = l.mid(7, 1);
        if (tipo == u"1") {
            registrosLote = 1;
        } else if (tipo == u"5") {
            ++lotes;
            l = Altera(l, {{18, 23, contador(6, registrosLote + 1)}});
        } else if (tipo == u"9") {
            l = Altera(l, {{18, 23, contador(6, lotes)}, {24, 29, contador(6, linhas.size())}});
        } else if (tipo != u"0") {
            ++registrosLote;
        }
    }
    return linhas;
}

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

RetornoTest::RetornoTest()
    : scopedDialogs(std::make_unique<ScopedDialogService>(dialogs)),
      form(std::make_unique<TF_Processar_Retorno>(nullptr, QStringLiteral("Data_Base")))
{
    SetRelogioRemessa([] { return QDateTime(QDate(2026, 12, 15), QTime(20, 13, 45)); });
}

RetornoTest::~RetornoTest() { SetRelogioRemessa({}); }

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
    for (const QString& l : linhas)
        b += ToWindows1252(l) + (crLf ? "\r\n" : "\n");
    return GravaBytes(b, nome);
}

bool RetornoTest::Executa(TProcessador processador, const QString& caminho)
{
    form->Edit2->setText(caminho);
    form->DefineBanco(Banco > 0 ? Banco : BancoDoProcessador(processador));
    form->PreparaRevisao();
    TProcessamentoRetorno* variavel = form.get();
    try {
        processador(&variavel);
        return true;
    } catch (const EAbort&) {
        return false;
    }
}

QStringList RetornoTest::Linhas(const QStringList& colunas) const
{
    QStringList linhas;
    TQuery& r = *form->Q_Retorno;
    if (!r.Active())
        return linhas;
    for (int i = 0; i < r.RecordCount(); ++i) {
        QStringList campos;
        for (const QString& c : colunas) {
            const TField& f = r.FieldByName(c);
            const QVariant v = r.RowValue(i, f.Index());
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

QStringList RetornoTest::Remessa(int pagamento, TEscritor escritor)
{
    TF_Enviar_Pagamento_Banco envio(nullptr, QStringLiteral("Data_Base"));
    TF_Enviar_Pagamento_Banco_Senha senha;
    const QString saida = pasta.filePath(QStringLiteral("remessa%1").arg(pagamento));
    QDir().mkpath(saida);
    envio.AbrePagamento(pagamento, saida + u'/');
    LimpaLogRemessa(QStringLiteral("Data_Base"));
    senha.ZeraContadores();
    TEnvioPagamentoBanco* variavel = &envio;
    escritor(&variavel, &senha);
    const QStringList arquivos = QDir(saida).entryList({QStringLiteral("*.REM")}, QDir::Files);
    EXPECT_EQ(arquivos.size(), 1) << dialogs.Texts().join(u'\n').toStdString();
    if (arquivos.isEmpty())
        return {};
    QFile f(QDir(saida).filePath(arquivos.first()));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList linhas = FromWindows1252(f.readAll()).split(QStringLiteral("\r\n"));
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    dialogs.Clear();
    return linhas;
}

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
