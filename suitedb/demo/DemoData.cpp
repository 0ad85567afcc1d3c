/*
 * Builds the demo data set inside one transaction. LoadDemo first writes the company with its
 * drawn logo, the configuration, the users and their rights, then calls the loaders of the other
 * demo areas on the same handle, and last lets AlinhaSequencias read the highest keys and move the
 * sequences. The commit comes after all of that, so an exception from a step leaves it unreached.
 * Company, configuration and users are deleted and inserted again, so a further run restores their
 * values.
 */
#include "suitedb/demo/DemoData.h"

#include "suitedb/demo/DemoBanco.h"
#include "suitedb/demo/DemoBoletos.h"
#include "suitedb/demo/DemoImpressao.h"
#include "suitedb/demo/DemoModalidade.h"
#include "suitedb/demo/DemoPagamentos.h"
#include "suitedb/demo/DemoDependentesPagar.h"
#include "suitedb/demo/DemoDevolucao.h"
#include "suitedb/demo/DemoNotasEntradaPagar.h"
#include "suitedb/demo/DemoPagar.h"
#include "suitedb/demo/DemoOcorrenciasRetorno.h"
#include "suitedb/demo/DemoPagamentosCnab240.h"
#include "suitedb/demo/DemoPagamentosSafraUnibanco.h"
#include "suitedb/demo/DemoReceber.h"
#include "suitedb/demo/DemoBaixaReceber.h"
#include "suitedb/demo/DemoCheque.h"
#include "suitedb/demo/DemoTituloComplementar.h"

#include "platform/core/DeploymentSettings.h"
#include "platform/core/Exception.h"
#include "platform/data/TDatabase.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/packages/Packages.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFont>
#include <QImage>
#include <QPainter>

namespace suitedb {

namespace {

// A small logo drawn here, so the demo needs no binary file.
QByteArray demoLogo()
{
    // A new QImage holds undefined pixels, so the white fill has to come before the drawing.
    QImage img(240, 80, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0, 82, 147));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(4, 4, 72, 72, 12, 12);
    p.setBrush(QColor(255, 184, 28));
    p.drawEllipse(QPointF(40, 40), 18, 18);
    p.setPen(QColor(0, 82, 147));
    // Using fonts needs a running QGuiApplication, so a console caller of LoadDemo must create
    // one. Where this family is not installed Qt picks a substitute, and the logo then looks a
    // little different.
    QFont f(QStringLiteral("DejaVu Sans"), 22, QFont::Bold);
    p.setFont(f);
    p.drawText(QRect(86, 10, 150, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("KORVU"));
    f.setPointSize(10);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRect(86, 48, 150, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Demonstração"));
    // Painting is closed before the image is encoded; the PNG goes through the buffer into the
    // byte array that LoadDemo binds as LOGOTIPO.
    p.end();
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return png;
}

// The demo rows carry keys of their own; each sequence is moved past them, so that a key the module
// draws (a complementary title, a boleto row, a notification) never meets a demo row. A sequence is
// never moved back.
void AlinhaSequencias(TEngine* db)
{
    // Sequence, table and key column of each counter to move. The names are pasted into the SQL
    // text because identifiers cannot be bound, so they must stay constants of the program. A
    // sequence missing here needs its own call, as LoadDemoDependentesPagar makes for
    // SQ_TITULO_PAGAR_ANEXOS.
    static const struct {
        const char* sequencia;
        const char* tabela;
        const char* chave;
    } sequencias[] = {
        {"SQ_TITULO_RECEBER", "KORVU_FIN.TITULO_RECEBER", "SEQUENCIAL_TITULO_RECEBER"},
        {"SQ_TITULO_RECEBER_BOLETO", "KORVU_FIN.TITULO_RECEBER_BOLETO", "ID_TITULO_RECEBER_BOLETO"},
        {"SQ_CONVERSAO_TITULO_RECEBER", "KORVU_FIN.CONVERSAO_TITULO_RECEBER", "SEQUENCIAL_CONVERSAO"},
        {"SQ_ITEM_CONVERSAO_RECEBER", "KORVU_FIN.ITEM_CONVERSAO_RECEBER", "SEQUENCIAL_ITEM_CONVERSAO"},
        {"SQ_CHEQUE_PRE", "KORVU_FIN.CHEQUE_PRE", "SEQUENCIAL_CHEQUE_PRE"},
        {"SQ_RECEBIMENTO_TITULO_CHEQUE", "KORVU_FIN.RECEBIMENTO_TITULO_CHEQUE", "ID_RECEBIMENTO_TITULO_CHEQUE"},
        {"SQ_HISTORICO_PLUGBOLETO", "KORVU_FIN.HISTORICO_PLUGBOLETO", "ID_HISTORICO_PLUGBOLETO"},
        {"SQ_HISTORICO_HOMOLOGACAO", "KORVU_FIN.HISTORICO_HOMOLOGACAO", "ID_HISTORICO_HOMOLOGACAO"},
        {"SQ_NOTIFICACAO", "KORVU.NOTIFICACAO", "ID_NOTIFICACAO"},
        {"SQ_NOTIFICACAO_ANEXO", "KORVU.NOTIFICACAO_ANEXO", "ID_NOTIFICACAO_ANEXO"},
        {"SQ_ENTIDADE_EMAIL", "KORVU_VEN.ENTIDADE_EMAIL", "ID_ENTIDADE_EMAIL"},
        {"SQ_TITULO_PAGAR", "KORVU_FIN.TITULO_PAGAR", "SEQUENCIAL_TITULO_PAGAR"},
        {"SQ_TITULO_PAGAR_MODALIDADE", "KORVU_FIN.TITULO_PAGAR_MODALIDADE", "ID_TITULO_PAGAR_MODALIDADE"},
        {"SQ_PAGAMENTO_ELETRONICO", "KORVU_FIN.PAGAMENTO_ELETRONICO", "SEQUENCIAL_PAGAMENTO"},
        {"SQ_ITEM_PAGAMENTO_ELETRONICO", "KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO", "SEQUENCIAL_ITEM_PAGAMENTO"},
        {"SQ_MOVIMENTO_BANCARIO", "KORVU_FIN.MOVIMENTO_BANCARIO", "SEQUENCIAL_MOVIMENTO_BANCARIO"},
        {"SQ_TITULO_PAGAR_APROVACAO", "KORVU_FIN.TITULO_PAGAR_APROVACAO", "ID_TITULO_PAGAR_APROVACAO"},
        {"SQ_HISTORICO_OCORRENCIA", "KORVU_FIN.HISTORICO_OCORRENCIA", "ID_HISTORICO_OCORRENCIA"},
        {"SQ_CONTA_CORRENTE_ENTIDADE", "KORVU_FIN.CONTA_CORRENTE_ENTIDADE", "ID_CONTA_CORRENTE_ENTIDADE"},
        {"SQ_RECEBIMENTO_FATURA", "KORVU_FIN.RECEBIMENTO_FATURA", "SEQUENCIAL_RECEBIMENTO_FATURA"},
    };
    // MAX gives NULL on an empty table, which COALESCE turns into 0; a table whose highest key is
    // 5009 hands 5009 to AvancaSequencia. Rows not written by the demo count as well, since the
    // maximum has no filter.
    for (const auto& s : sequencias)
        AvancaSequencia(db, QLatin1String(s.sequencia),
                        QueryValue(db, QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(QLatin1String(s.chave), QLatin1String(s.tabela)))
                            .toLongLong());
}

}  // namespace

void LoadDemo(TEngine* db)
{
    TDatabase conexao;
    conexao.SetHandle(db);
    TTransactionGuard transacao(conexao);
    {
        ExecStatement(db, QStringLiteral("DELETE FROM KORVU_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1"));
        ExecStatement(db,
            QStringLiteral("INSERT INTO KORVU_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CNPJ, INSCRICAO_ESTADUAL,"
                           " ENDERECO, NUMERO, BAIRRO, CIDADE, UF, CEP, TELEFONE, EMAIL, RAMO_ATIVIDADE, LOGOTIPO)"
                           " VALUES (1, ?1, ?2, '11222333000181', '110042490114', 'Avenida Paulista', '1000', 'Bela Vista',"
                           " 'São Paulo', 'SP', '01310100', '1130000000', 'financeiro@korvu-demo.com.br', 'INDUSTRIA', ?3)"),
            {QStringLiteral("Korvu Demonstração Indústria e Comércio Ltda"), QStringLiteral("Korvu Demo"), demoLogo()});

        // The table is emptied, not just one key, so a single configuration row remains.
        // LoadDemoImpressao later updates it without a WHERE and depends on it being there.
        ExecStatement(db, QStringLiteral("DELETE FROM KORVU.CONFIG_KORVU"));
        ExecStatement(db,
            QStringLiteral("INSERT INTO KORVU.CONFIG_KORVU (VALIDAR_CNPJ_CPF, MOEDA_NACIONAL, MOEDA_ESTRANGEIRA1, CALCULO_MORA,"
                           " CALCULO_MULTA, CALCULO_FATURAMENTO, PLANO_CONTAS_UNIFICADO, APROVACAO_PAGAMENTO)"
                           " VALUES (1, 1, 2, 'METODO_C', 'METODO_A', 'METODO_B', 0, 0)"));

        // A row the demo writes again replaces the one of that key (and a user of that name).
        ExecStatement(db, QStringLiteral("DELETE FROM KORVU.USUARIO WHERE CODIGO_USUARIO IN (1, 2) OR NOME_USUARIO IN ('KORVU', 'FINANCEIRO')"));
        ExecStatement(db, QStringLiteral("INSERT INTO KORVU.USUARIO (CODIGO_USUARIO, NOME_USUARIO, NOME_COMPLETO, EMAIL, ATIVO)"
                                         " VALUES (1, 'KORVU', 'Administrador Korvu', 'admin@korvu-demo.com.br', 1)"));
        ExecStatement(db, QStringLiteral("INSERT INTO KORVU.USUARIO (CODIGO_USUARIO, NOME_USUARIO, NOME_COMPLETO, EMAIL, ATIVO)"
                                         " VALUES (2, 'FINANCEIRO', 'Maria Financeiro', 'maria@korvu-demo.com.br', 1)"));
        // Rights are not deleted first: a row that collides with a unique key is left as it is.
        // KORVU gets '*' for form and action, FINANCEIRO the action print.
        ExecStatement(db, QStringLiteral("INSERT INTO KORVU.PERMISSAO_ACAO (NOME_USUARIO, FORMULARIO, ACAO) VALUES ('KORVU', '*', '*')"
                                         " ON CONFLICT DO NOTHING"));
        ExecStatement(db, QStringLiteral("INSERT INTO KORVU.PERMISSAO_ACAO (NOME_USUARIO, FORMULARIO, ACAO) VALUES ('FINANCEIRO', '*', 'print')"
                                         " ON CONFLICT DO NOTHING"));

        ExecStatement(db, QStringLiteral("DELETE FROM KORVU_VEN.ENTIDADE WHERE ID_ENTIDADE = 1"));
        ExecStatement(db, QStringLiteral("INSERT INTO KORVU_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (1, 'Matriz', 1)"));

        // The role the module sets when it connects by itself; its password is a deployment setting.
        const QString rolePassword = DeploymentSetting(QStringLiteral("ROLE_PASSWORD"));
        // With no password set, this block is skipped and a KORVU_USER row from an earlier run
        // keeps its old hash. Otherwise the row is replaced with the SHA-256 of the UTF-8 password
        // as 64 lowercase hex digits, so the side that compares must hash in the same way.
        if (!rolePassword.isEmpty()) {
            ExecStatement(db, QStringLiteral("DELETE FROM KORVU.PAPEL WHERE NOME = 'KORVU_USER'"));
            ExecStatement(db, QStringLiteral("INSERT INTO KORVU.PAPEL (NOME, SENHA_HASH) VALUES ('KORVU_USER', ?1)"),
                          {QString::fromLatin1(QCryptographicHash::hash(rolePassword.toUtf8(), QCryptographicHash::Sha256).toHex())});
        }
        LoadDemoPagamentos(db);
        LoadDemoPagamentosCnab240(db);
        LoadDemoPagamentosCnab240Bancos(db);
        LoadDemoPagamentosSafraUnibanco(db);
        LoadDemoOcorrenciasRetorno(db);
        // Must stay ahead of LoadDemoDependentesPagar and LoadDemoCheque: it deletes species 1 to
        // 9, among them the species 5 of the former, and rewrites the parameters of company 1 that
        // the latter updates.
        LoadDemoImpressao(db);
        LoadDemoBoletos(db);
        LoadDemoTituloComplementar(db);
        LoadDemoBancosCnab240Generico(db);
        LoadDemoPagar(db);
        LoadDemoDependentesPagar(db);
        LoadDemoNotasEntradaPagar(db);
        LoadDemoReceber(db);
        LoadDemoBaixaReceber(db);
        LoadDemoCheque(db);
        LoadDemoDevolucao(db);
        LoadDemoBanco(db);
        LoadDemoModalidade(db);
        // Runs after the last loader because it reads the highest keys; a loader placed below it
        // could leave rows above the sequence.
        AlinhaSequencias(db);
        transacao.Commit();
    }
}

}  // namespace suitedb
