// Notifications: address checks, sizes, tags, and the queueing into KORVU.NOTIFICACAO with its
// attachments, directly and through the form.
#include "framework/C_PesquisaGlobal2.h"
#include "framework/FormDriver.h"
#include "framework/U_Notify.h"
#include "platform/data/TQuery.h"
#include "platform/ui/ScriptedDialogService.h"
#include "support/FormScreenshot.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QToolButton>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Writes the bytes into the temporary directory and returns the full path. The QFile is closed
// when it goes out of scope, so the content is on disk before a caller uses the path. The path is
// good only while dir lives, since the directory is removed with it.
QString escreve(const QTemporaryDir& dir, const QString& nome, const QByteArray& bytes)
{
    const QString path = dir.filePath(nome);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// Builds an attachment the way the form receives it. An entidade of 0 lets it go out with every
// request, another number only with the request of that entity. The file doesn't have to exist,
// which the test of the missing file makes use of.
std::shared_ptr<TAnexo> anexo(const QString& path, const QString& nome, int entidade)
{
    auto a = std::make_shared<TAnexo>();
    a->nomeArquivo = nome;
    a->caminhoArquivo = path;
    // The size is read from disk at this moment, so the file has to be written before this call if
    // its size is to appear.
    a->tamanhoArquivo = TF_Notify::getTamanhoArquivoFormatado(path);
    a->idEntidade = entidade;
    return a;
}

// A complete request that passes the checks of notificar when destinatario is a valid address. The
// entity number also serves as chave, which lets the tests find the stored row by CHAVE.
// Attachments are left to the caller.
std::shared_ptr<TNotificacoes> pedido(int entidade, const QString& destinatario)
{
    auto n = std::make_shared<TNotificacoes>();
    n->Entidade->idEntidade = entidade;
    n->chave = entidade;
    n->nome = QStringLiteral("Cliente %1").arg(entidade);
    n->tabela = QStringLiteral("KORVU_FIN.TITULO_RECEBER");
    n->remetente = QStringLiteral("financeiro@korvu.com.br");
    n->destinatario = destinatario;
    // Written in lower case on purpose of the tests: the tag is registered in upper case below, so
    // the subject is replaced only if case is ignored.
    n->assunto = QStringLiteral("Boleto <empresa_cnpj>");
    n->mensagem = QStringLiteral("Segue o boleto da <EMPRESA_CNPJ>. Anexos: <LISTA_ANEXO>");
    n->idProcesso = 1;
    n->codigoEmpresa = 1;
    n->Entidade->adicionarTag(QStringLiteral("<EMPRESA_CNPJ>"), QStringLiteral("11.222.333/0001-81"));
    // Registered with an empty value. The names of the attachments that go with the request take
    // its place in the stored message.
    n->Entidade->adicionarTag(QStringLiteral("<LISTA_ANEXO>"), QString());
    return n;
}

}  // namespace

// Takes one address at a time. Refused are a second @, a dot beside the @, a dot at either end, a
// domain without a dot, accented letters and the semicolon, which separates addresses in a
// recipient field.
TEST(ValidaEmail, Table)
{
    const struct {
        const char* email;
        bool valido;
    } casos[] = {
        {"financeiro@korvu.com.br", true},
        {"a.b@cd.com", true},
        {"dois@@korvu.com", false},
        {"a@b@korvu.com", false},
        {"ponto.@korvu.com", false},
        {"nome@.korvu.com", false},
        {"semponto@korvu", false},
        {"a@b.com", false},  // 7 characters
        {".abc@korvu.com", false},
        {"abc@korvu.com.", false},
        {"joão@korvu.com", false},
        {"nome;x@korvu.com", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.email);
        // The table is UTF-8. Read as Latin-1, the "ã" of "joão" would become two other characters
        // and the row would test something else.
        EXPECT_EQ(ValidaEmail(QString::fromUtf8(c.email)), c.valido);
    }
}

// A boundary value stays in the smaller unit: 1024 is still shown in bytes and 1048576 as 1024 Kb,
// while one byte more turns into 1 Mb. The fraction has a decimal comma, 1536 / 1024 = "1,5", and
// is left out when it is zero.
TEST(TF_Notify, TamanhoFormatado)
{
    EXPECT_EQ(TF_Notify::TamanhoFormatado(1024), QStringLiteral("1024 bytes"));
    EXPECT_EQ(TF_Notify::TamanhoFormatado(1536), QStringLiteral("1,5 Kb"));
    EXPECT_EQ(TF_Notify::TamanhoFormatado(1048576), QStringLiteral("1024 Kb"));
    EXPECT_EQ(TF_Notify::TamanhoFormatado(1048577), QStringLiteral("1 Mb"));
    // The LL suffix makes this a 64-bit product. 3221225472 doesn't fit into a 32-bit int.
    EXPECT_EQ(TF_Notify::TamanhoFormatado(3LL * 1073741824), QStringLiteral("3 Gb"));
    // -1 marks a file that can't be found, which keeps it apart from an empty file of 0 bytes.
    EXPECT_EQ(TF_Notify::TamanhoArquivoBytes(QStringLiteral("/nao/existe.pdf")), -1);
}

TEST(TF_Notify, SubstituiVariavelSemDiferencaDeCaixa)
{
    // The tag is searched for in the text without regard to case, and each occurrence is replaced,
    // not just the first.
    const QList<TTag> tags = {{QStringLiteral("<EMPRESA_CNPJ>"), QStringLiteral("11.222.333/0001-81")}};
    EXPECT_EQ(TF_Notify::SubstituiVariavelMensagem(tags, QStringLiteral("CNPJ <empresa_cnpj> e <Empresa_Cnpj>")),
              QStringLiteral("CNPJ 11.222.333/0001-81 e 11.222.333/0001-81"));
}

// Sends two requests that carry the same attachment list and checks that each stored row gets only
// what belongs to its entity, in the text as well as in the attachment table.
TEST(TF_Notify, NotificarGravaLinhaEAnexosDeCadaEntidade)
{
    TestDatabase db;
    QTemporaryDir dir;
    // The length is passed because the text contains a zero byte, where a constructor without it
    // would stop. The zero and 0xFF bytes show that the file is stored as binary and not converted
    // as text.
    const QByteArray pdf("%PDF-1.4 boleto\x00\xff bytes", 22);
    const QString todos = escreve(dir, QStringLiteral("boleto.pdf"), pdf);
    const QString so5 = escreve(dir, QStringLiteral("nota5.xml"), "<nota numero=\"5\"/>");

    ScriptedDialogService dialogs;
    ScopedDialogService scope(dialogs);
    TF_Notify form;
    auto n5 = pedido(5, QStringLiteral("cliente5@exemplo.com.br"));
    auto n7 = pedido(7, QStringLiteral("cliente7@exemplo.com.br"));
    // The list in braces copies the shared pointers, not the requests, so the assignment reaches
    // n5 and n7 themselves. Both get nota5.xml, and it is up to notificar to leave it out of the
    // request for entity 7.
    for (auto& n : {n5, n7})
        n->ListaAnexos = {anexo(todos, QStringLiteral("boleto.pdf"), 0), anexo(so5, QStringLiteral("nota5.xml"), 5)};
    ASSERT_TRUE(form.notificar({n5, n7}));
    EXPECT_TRUE(dialogs.Shown().isEmpty());

    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM KORVU.NOTIFICACAO"), QStringLiteral("2"));
    // The id comes from the database, so it is looked up and then used to pick this request's
    // attachments.
    const QString id5 = db.Scalar("SELECT ID_NOTIFICACAO FROM KORVU.NOTIFICACAO WHERE CHAVE = '5'");
    EXPECT_EQ(db.Scalar("SELECT TIPO || '|' || ENVIADO || '|' || USUARIO_CRIACAO || '|' || ID_PROCESSO_NOTIFICACAO || '|' "
                        "|| TABELA FROM KORVU.NOTIFICACAO WHERE CHAVE = '5'"),
              QStringLiteral("E|0|KORVU|1|KORVU_FIN.TITULO_RECEBER"));
    EXPECT_EQ(db.Scalar("SELECT ASSUNTO FROM KORVU.NOTIFICACAO WHERE CHAVE = '5'"), QStringLiteral("Boleto 11.222.333/0001-81"));
    // The attachment names are joined with "; " in list order. The row for entity 7 below lists
    // boleto.pdf alone, because nota5.xml is bound to entity 5.
    EXPECT_EQ(db.Scalar("SELECT MENSAGEM FROM KORVU.NOTIFICACAO WHERE CHAVE = '5'"),
              QStringLiteral("Segue o boleto da 11.222.333/0001-81. Anexos: boleto.pdf; nota5.xml"));
    EXPECT_EQ(db.Scalar("SELECT MENSAGEM FROM KORVU.NOTIFICACAO WHERE CHAVE = '7'"),
              QStringLiteral("Segue o boleto da 11.222.333/0001-81. Anexos: boleto.pdf"));
    // The inner ORDER BY fixes the order of the names. Without it the joined string could depend
    // on how the rows are read.
    EXPECT_EQ(db.Scalar("SELECT GROUP_CONCAT(NOME_ARQUIVO, ',') FROM (SELECT NOME_ARQUIVO FROM KORVU.NOTIFICACAO_ANEXO "
                        "WHERE ID_NOTIFICACAO = " + id5 + " ORDER BY 1)"),
              QStringLiteral("boleto.pdf,nota5.xml"));
    // Compared as hexadecimal text, since the content has a zero byte. HEX writes capitals and
    // toHex small letters, hence toUpper.
    EXPECT_EQ(db.Scalar("SELECT HEX(ANEXO) FROM KORVU.NOTIFICACAO_ANEXO WHERE NOME_ARQUIVO = 'boleto.pdf' AND ID_NOTIFICACAO = " + id5),
              QString::fromLatin1(pdf.toHex().toUpper()));
    // Two attachments for entity 5 and one for entity 7.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM KORVU.NOTIFICACAO_ANEXO"), QStringLiteral("3"));
}

// Each request stands for itself: a failure undoes its own row, the loop goes on, and the result
// is still false although another request was stored.
TEST(TF_Notify, AnexoIlegivelDesfazALinhaEFalha)
{
    TestDatabase db;
    QTemporaryDir dir;
    ScriptedDialogService dialogs;
    ScopedDialogService scope(dialogs);
    TF_Notify form;
    auto n = pedido(5, QStringLiteral("cliente5@exemplo.com.br"));
    // No file of this name was written, so reading it fails after the address and text checks have
    // passed.
    n->ListaAnexos = {anexo(dir.filePath(QStringLiteral("sumiu.pdf")), QStringLiteral("sumiu.pdf"), 0)};
    auto ok = pedido(7, QStringLiteral("cliente7@exemplo.com.br"));
    // The failing request comes first, so the stored row for 7 proves that the failure didn't end
    // the run.
    EXPECT_FALSE(form.notificar({n, ok}));
    ASSERT_EQ(dialogs.Shown().size(), 1);
    EXPECT_TRUE(dialogs.Last().Text.startsWith(QStringLiteral("Erro ao gerar Anexo Notificação. Erro: ")));
    // The row of the failed request went with its attachment; the next request was stored.
    EXPECT_EQ(db.Scalar("SELECT GROUP_CONCAT(CHAVE) FROM KORVU.NOTIFICACAO"), QStringLiteral("7"));
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM KORVU.NOTIFICACAO_ANEXO"), QStringLiteral("0"));
    // An empty list also counts as not sent.
    EXPECT_FALSE(form.notificar({}));
}

// Follows the form from loading to closing: recipients and sender come from the tables, the clerk
// edits the grid, and the button stores the notification, registers the new address and closes the
// window.
TEST(TF_Notify, FormularioEnviaAosSelecionadosERegistraEndereco)
{
    TestDatabase db;
    db.Exec("INSERT INTO KORVU_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (5, 'Comercial Ipê Ltda'), (7, 'Ostravi Indústria')");
    // Entity 5 has two addresses of different types. Only the "FI" one is expected in the grid, as
    // the process asks for that type.
    db.Exec("INSERT INTO KORVU_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES"
            " (1, 5, 'FI', 'financeiro@ipe.com.br'), (2, 5, 'CO', 'vendas@ipe.com.br'), (3, 7, 'FI', 'contas@ostravi.com.br')");
    // Ids 1 to 3 were inserted by hand, so the sequence is moved past them. Otherwise registering
    // the new address would meet an id that is taken.
    db.Exec("UPDATE KORVU.SEQUENCIA SET VALOR = 3 WHERE NOME = 'SQ_ENTIDADE_EMAIL'");
    db.Exec("INSERT INTO KORVU.PROCESSO_NOTIFICACAO VALUES (1, 'Financeiro', 'cobranca@korvu.com.br')");
    QTemporaryDir dir;
    const QString boleto = escreve(dir, QStringLiteral("boleto.pdf"), "%PDF-1.4");

    ScriptedDialogService dialogs;
    ScopedDialogService scope(dialogs);
    TF_Notify form;
    auto e5 = std::make_shared<TEntidade>();
    e5->idEntidade = 5;
    auto e7 = std::make_shared<TEntidade>();
    e7->idEntidade = 7;
    form.gerenciarNotificacoes(QStringLiteral("KORVU_FIN.TITULO_RECEBER"), {e5, e7}, 1, 1, true);
    // An assertion, because item() returns null for a row that doesn't exist and the next line
    // would dereference it.
    ASSERT_EQ(form.grdDestinatario->rowCount(), 2);
    EXPECT_EQ(form.grdDestinatario->item(0, 3)->text(), QStringLiteral("financeiro@ipe.com.br"));
    EXPECT_EQ(form.cmbRemetente->currentText(), QStringLiteral("cobranca@korvu.com.br"));

    TAnexo a = *anexo(boleto, QStringLiteral("boleto.pdf"), 0);
    EXPECT_TRUE(form.adicionarAnexo(a, 0));
    EXPECT_FALSE(form.adicionarAnexo(a, 0));  // the same name again: one warning, one attachment
    ASSERT_EQ(dialogs.Shown().size(), 1);
    EXPECT_EQ(dialogs.Last().Text, QStringLiteral("ATENÇÃO: O Arquivo \" boleto.pdf\" já foi anexado. Por favor verifique."));
    EXPECT_EQ(form.listaAnexos.size(), 1);

    form.edtAssunto->setText(QStringLiteral("Boleto"));
    form.meMensagens->setPlainText(QStringLiteral("Segue o boleto."));
    // Column 3 takes several addresses separated by semicolons. The notification keeps them as
    // typed, capitals included, whereas the address table gets the new one in lower case.
    form.grdDestinatario->item(0, 3)->setText(QStringLiteral("financeiro@ipe.com.br;Diretoria@Ipe.com.br"));
    // Column 0 holds the check mark. With entity 7 unchecked just one row is stored, which is why
    // the queries below need no WHERE.
    form.grdDestinatario->item(1, 0)->setCheckState(Qt::Unchecked);
    form.show();
    SaveScreenshot(form, QStringLiteral("TF_Notify"));

    // Removes the warning about the duplicate attachment, so that Texts() holds only the dialogs
    // of the sending.
    dialogs.Clear();
    // Queued ahead of the click, because the question is asked and answered before click()
    // returns.
    dialogs.Answer(mrYes);
    form.btnEnviar->click();
    EXPECT_EQ(dialogs.Texts(), (QStringList{QStringLiteral("Deseja Enviar as Notificações?"),
                                            QStringLiteral("Notificações Geradas com Sucesso!")}));
    EXPECT_EQ(db.Scalar("SELECT DESTINATARIO || '|' || REMETENTE FROM KORVU.NOTIFICACAO"),
              QStringLiteral("financeiro@ipe.com.br;Diretoria@Ipe.com.br|cobranca@korvu.com.br"));
    EXPECT_EQ(db.Scalar("SELECT NOME_ARQUIVO FROM KORVU.NOTIFICACAO_ANEXO"), QStringLiteral("boleto.pdf"));
    // The new address is registered for the entity, in lower case, with the process's type.
    EXPECT_EQ(db.Scalar("SELECT GROUP_CONCAT(EMAIL) FROM KORVU_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 5 AND TIPO_MAIL = 'FI'"),
              QStringLiteral("financeiro@ipe.com.br,diretoria@ipe.com.br"));
    // The form was shown above, so this proves that a successful sending closes it.
    EXPECT_FALSE(form.isVisible());
}

TEST(TF_Notify, SemDestinatarioSelecionadoAvisaEFicaAberto)
{
    TestDatabase db;
    db.Exec("INSERT INTO KORVU_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (5, 'Comercial Ipê Ltda')");
    ScriptedDialogService dialogs;
    ScopedDialogService scope(dialogs);
    TF_Notify form;
    auto e5 = std::make_shared<TEntidade>();
    e5->idEntidade = 5;
    form.gerenciarNotificacoes(QStringLiteral("KORVU_FIN.TITULO_RECEBER"), {e5}, 1, 1, false);
    // The entity stays in the grid and loses only its check mark: the rule is about selected
    // recipients, not about an empty grid.
    form.btnDesmarcarTodos->click();
    form.show();
    dialogs.Answer(mrYes);
    form.btnEnviar->click();
    EXPECT_EQ(dialogs.Last().Text,
              QStringLiteral("ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique."));
    // After the warning the form stays open and nothing is stored, so the clerk can select someone
    // and send again.
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM KORVU.NOTIFICACAO"), QStringLiteral("0"));
}

TEST(TF_Notify, RegistroDeEnderecoQueFalhaEAvisado)
{
    TestDatabase db;
    // The sequence gives an id that is taken already: the insert fails.
    db.Exec("INSERT INTO KORVU_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL)"
            " SELECT VALOR + INCREMENTO, 9, 'FI', 'x@y.com.br' FROM KORVU.SEQUENCIA WHERE NOME = 'SQ_ENTIDADE_EMAIL'");
    ScriptedDialogService dialogs;
    ScopedDialogService scope(dialogs);
    TF_Notify form;
    // The two addresses are separated by "; ". The reports below show them without the space, so
    // the parts are trimmed.
    auto n = pedido(5, QStringLiteral("novo@cliente.com.br; financeiro@cliente.com.br"));
    EXPECT_FALSE(form.registrarEmails({n}));
    // Each address gets its own attempt and its own report.
    ASSERT_EQ(dialogs.Shown().size(), 2);
    // The reports come in the order of the addresses, each naming the address and the entity.
    EXPECT_TRUE(dialogs.Shown()[0].Text.startsWith(QStringLiteral("Não foi possível registrar o e-mail novo@cliente.com.br da entidade 5: ")));
    EXPECT_TRUE(dialogs.Shown()[1].Text.startsWith(QStringLiteral("Não foi possível registrar o e-mail financeiro@cliente.com.br da entidade 5: ")));
    // The row that blocks the id belongs to entity 9 and is not counted here.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM KORVU_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 5"), QStringLiteral("0"));
}

TEST(TF_Notify, PedidoRecusadoPelaValidacaoDeixaOFormularioAberto)
{
    TestDatabase db;
    db.Exec("INSERT INTO KORVU_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (5, 'Comercial Ipê Ltda')");
    ScriptedDialogService dialogs;
    ScopedDialogService scope(dialogs);
    TF_Notify form;
    auto e5 = std::make_shared<TEntidade>();
    e5->idEntidade = 5;
    form.gerenciarNotificacoes(QStringLiteral("KORVU_FIN.TITULO_RECEBER"), {e5}, 1, 1, false);
    // This test inserts no notification process to supply a sender, so one is added by hand. The
    // recipient's address is then the one thing wrong with the request.
    form.cmbRemetente->addItem(QStringLiteral("cobranca@korvu.com.br"));
    form.edtAssunto->setText(QStringLiteral("Boleto"));
    form.meMensagens->setPlainText(QStringLiteral("Segue o boleto."));
    // The doubled @ fails ValidaEmail. The message names the entity by number and name, so the
    // clerk can find the row in the grid.
    form.grdDestinatario->item(0, 3)->setText(QStringLiteral("financeiro@@ipe.com.br"));
    form.show();
    dialogs.Answer(mrYes);
    form.btnEnviar->click();
    EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Email Inválido para a Entidade: 5 - Comercial Ipê Ltda!"));
    EXPECT_TRUE(form.isVisible());
    // What the clerk wrote survives the refusal and needs no retyping.
    EXPECT_EQ(form.meMensagens->toPlainText(), QStringLiteral("Segue o boleto."));
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM KORVU.NOTIFICACAO"), QStringLiteral("0"));
}

TEST(TF_Notify, AssuntoEMensagemDoModeloDoProcesso)
{
    TestDatabase db;
    // Two templates, one for each of two processes. The form is opened for process 1, so the
    // search must offer only the first.
    db.Exec("INSERT INTO KORVU.AUTO_TEXTO VALUES (1, 1, 'Boleto <TITULO_NUMERO>', 'Prezado cliente, segue o boleto.'),"
            " (2, 2, 'Pedido de compra', 'Segue o pedido.')");
    ScriptedDialogService dialogs;
    ScopedDialogService scope(dialogs);
    TF_Notify form;
    form.gerenciarNotificacoes(QStringLiteral("KORVU_FIN.TITULO_RECEBER"), {}, 1, 1, false);
    form.meMensagens->setPlainText(QStringLiteral("Bom dia."));
    // The expectation is set before the click, since the search dialog has to be driven while the
    // click is still running.
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_PesquisaGlobal2"), [](QDialog& d) {
        // The cast relies on the name given to Expect: the dialog found under it has to be a
        // TF_PesquisaGlobal2.
        auto& p = static_cast<TF_PesquisaGlobal2&>(d);
        EXPECT_EQ(p.Query->RecordCount(), 1);  // only the templates of the process
        p.B_OK->click();
        return d.result();
    });
    form.btnLocalizarAssunto->click();
    // Shows that the dialog did open. If it had not, the checks inside the handler would never
    // have run and the test would miss it.
    EXPECT_EQ(driver.Pending(), 0);
    // The tag is still in place, as choosing a template only copies its text.
    EXPECT_EQ(form.edtAssunto->text(), QStringLiteral("Boleto <TITULO_NUMERO>"));
    // The template goes below the text already there, after a line break, and doesn't replace it.
    EXPECT_EQ(form.meMensagens->toPlainText(), QStringLiteral("Bom dia.\nPrezado cliente, segue o boleto."));
}
