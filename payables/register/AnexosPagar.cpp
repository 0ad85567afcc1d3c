/*
 * Covers the life of an attachment row, from the list's statements to opening the stored file.
 * LigaEventosAnexo hooks the list's events: an insert gives the row its key and title, a post is
 * checked first, and after it the row and the chosen file's bytes are written. The bytes travel
 * apart from the list: they go in by their own UPDATE and are read back only when a file is
 * opened. Both ways of opening a stored file meet in abreArmazenado, which hands name and bytes to
 * AbreAnexo.
 */
#include "payables/register/AnexosPagar.h"

#include "framework/C_DetailGridComum.h"
#include "payables/register/ControlesDependentesPagar.h"
#include "payables/register/RegrasAnexoPagar.h"
#include "platform/core/ArquivoPrivado.h"
#include "platform/core/DeploymentSettings.h"
#include "platform/core/Exception.h"
#include "platform/core/LeituraArquivo.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "shared/U_KORVU.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

using dependentes_pagar::Codigo;

// The same four columns appear in the INSERT and UPDATE of MontaUpdateTituloPagarAnexos, so a
// column added here is saved only if it is added there too.
QString SqlTituloPagarAnexos()
{
    return QStringLiteral(
        "/*PRG #4044*/ SELECT A.ID_TITULO_PAGAR_ANEXOS, A.SEQUENCIAL_TITULO_PAGAR, A.DESCRICAO, A.NOME_ARQUIVO\n"
        "  FROM KORVU_FIN.TITULO_PAGAR_ANEXOS A\n"
        " WHERE A.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
        " ORDER BY A.ID_TITULO_PAGAR_ANEXOS");
}

// No statement here names ARQUIVO, so changing a description leaves the stored bytes as they are.
// The OLD_ parameter carries the key as it was before the edit, which is the value the database
// row still has.
void MontaUpdateTituloPagarAnexos(TUpdateSQL& u)
{
    u.InsertSQL = QStringList{QStringLiteral(
        "/*PRG #4044*/ INSERT INTO KORVU_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, NOME_ARQUIVO)"
        " VALUES (:ID_TITULO_PAGAR_ANEXOS, :SEQUENCIAL_TITULO_PAGAR, :DESCRICAO, :NOME_ARQUIVO)")};
    u.ModifySQL = QStringList{QStringLiteral(
        "/*PRG #4044*/ UPDATE KORVU_FIN.TITULO_PAGAR_ANEXOS SET ID_TITULO_PAGAR_ANEXOS = :ID_TITULO_PAGAR_ANEXOS,"
        " SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR, DESCRICAO = :DESCRICAO, NOME_ARQUIVO = :NOME_ARQUIVO"
        " WHERE ID_TITULO_PAGAR_ANEXOS = :OLD_ID_TITULO_PAGAR_ANEXOS")};
    u.DeleteSQL = QStringList{QStringLiteral(
        "/*PRG #4044*/ DELETE FROM KORVU_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = :OLD_ID_TITULO_PAGAR_ANEXOS")};
}

// The title conditions are joined by OR within one SELECT, so a title that meets several of them
// does not repeat its files. ID_ANEXO comes from two tables and can coincide between them: a row
// is identified by TIPO and ID_ANEXO together, the pair AbreAnexoNotaEntrada takes. The order puts
// the invoice's files ('N') before the titles' ('T'), each group by id.
QString SqlNotaEntradaAnexos()
{
    // The titles of the invoice: those pointing to it when it has no due-date rows (and no
    // livestock settlement pays the title), those its due-date rows name, and those that pay a
    // livestock settlement of the invoice.
    return QStringLiteral(
        "/*PRG #4044*/ SELECT 'N' TIPO, 'Nota Entrada' ORIGEM, N.ID_NOTA_ENTRADA_ANEXOS ID_ANEXO, N.DESCRICAO, N.NOME_ARQUIVO\n"
        "  FROM KORVU_MAT.NOTA_ENTRADA_ANEXOS N WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
        "UNION ALL\n"
        "SELECT 'T', 'Título' || ' - ' || T.NUMERO_TITULO, A.ID_TITULO_PAGAR_ANEXOS, A.DESCRICAO, A.NOME_ARQUIVO\n"
        "  FROM KORVU_FIN.TITULO_PAGAR_ANEXOS A JOIN KORVU_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_PAGAR\n"
        " WHERE (T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
        "        AND NOT EXISTS (SELECT 1 FROM KORVU_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)\n"
        "        AND NOT EXISTS (SELECT 1 FROM KORVU_PEC.ACERTO_FORMA_PAGAMENTO FP WHERE FP.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR))\n"
        "    OR T.SEQUENCIAL_TITULO_PAGAR IN (SELECT V.SEQUENCIAL_TITULO_PAGAR FROM KORVU_MAT.VENCIMENTOS_NOTA V\n"
        "                                      WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)\n"
        "    OR T.SEQUENCIAL_TITULO_PAGAR IN (SELECT FP.SEQUENCIAL_TITULO_PAGAR FROM KORVU_PEC.ACERTO_FORMA_PAGAMENTO FP\n"
        "                                       JOIN KORVU_PEC.ACERTO_NOTA_FISCAL AN ON AN.ID_ACERTO = FP.ID_ACERTO\n"
        "                                      WHERE AN.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)\n"
        " ORDER BY 1, 3");
}

qint64 TamanhoMaximoAnexo()
{
    bool ok = false;
    // Text that is not a number leaves ok false and falls back to 64, as do zero, negatives and
    // anything over 4096: "10" gives 10485760 bytes, while "5000" gives 64 MB and not 4096. The
    // product is computed in 64 bits, as 4096 MB would not fit in 32.
    const qint64 mb = DeploymentSetting(QStringLiteral("ANEXO_TAMANHO_MAXIMO_MB")).trimmed().toLongLong(&ok);
    return (ok && mb > 0 && mb <= 4096 ? mb : 64) * 1024 * 1024;
}

// The whole file is held in memory from here until it is posted. A Caminho that is not empty is
// what later tells GravaArquivoAnexo that a file was chosen.
TArquivoEscolhido LeArquivoAnexo(const QString& caminho)
{
    TArquivoEscolhido a;
    a.Caminho = caminho;
    a.Nome = QFileInfo(caminho).fileName();
    a.Conteudo = LeArquivoRegular(caminho, TamanhoMaximoAnexo(), QStringLiteral("anexado"));
    return a;
}

// The context is copied into the handlers, so the caller's own may go away, but whatever its
// functions refer to must outlive the dataset's events. ChaveTitulo is called without a test and
// must be set; it is asked at each insert, so the row gets the title current at that moment.
void LigaEventosAnexo(TQuery& anexos, const TContextoAnexoPagar& c)
{
    anexos.AfterInsert = [c](TDataSet* ds) { NovoAnexo(*ds, c.ChaveTitulo()); };
    anexos.BeforePost = [](TDataSet* ds) { VerificaAnexo(*ds); };
    // The event passes a plain TDataSet, while the writing needs the TQuery, hence the captured
    // pointer. ArquivoEscolhido may be unset or return null; an empty choice then takes its place
    // and only the row's own columns are written.
    anexos.AfterPost = [c, q = &anexos](TDataSet*) {
        TArquivoEscolhido vazio;
        TArquivoEscolhido* escolhido = c.ArquivoEscolhido ? c.ArquivoEscolhido() : nullptr;
        GravaArquivoAnexo(*q, escolhido ? *escolhido : vazio);
    };
}

void NovoAnexo(TDataSet& anexos, const QVariant& chaveTitulo)
{
    // The key is set at insert and not left to the database, because the later UPDATE of ARQUIVO
    // finds the row by it.
    anexos.FieldByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS")).SetAsFloat(ProximoSequencial(QStringLiteral("KORVU_FIN.SQ_TITULO_PAGAR_ANEXOS")));
    anexos.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).SetValue(chaveTitulo);
}

// Runs before the post, and Abort raises an exception that stops it, so the row stays in edit for
// correction. Names and descriptions made only of blanks count as empty. Only the first failure is
// reported, the file before the description.
void VerificaAnexo(TDataSet& anexos)
{
    if (anexos.FieldByName(QStringLiteral("NOME_ARQUIVO")).AsString().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique."), mtError, mbOK);
        Abort();
    }
    if (anexos.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor verifique."), mtError, mbOK);
        Abort();
    }
}

void GravaArquivoAnexo(TQuery& anexos, TArquivoEscolhido& escolhido)
{
    // Handed to GravaRegistroCache to run as part of applying the row. A deleted row has nothing
    // left to update, and without a chosen file the stored bytes must stay.
    const auto gravaArquivo = [&](bool excluido) {
        if (excluido || escolhido.Caminho.isEmpty())
            return;
        TQuery q;
        q.SetSQLText(QStringLiteral("/*PRG #4044*/ UPDATE KORVU_FIN.TITULO_PAGAR_ANEXOS SET ARQUIVO = :ARQUIVO"
                                    " WHERE ID_TITULO_PAGAR_ANEXOS = :ID_TITULO_PAGAR_ANEXOS"));
        q.ParamByName(QStringLiteral("ARQUIVO")).Value = escolhido.Conteudo;
        // The id is read from the list's current row, so the cursor must still be on the posted
        // row when this runs.
        q.ParamByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS")).Value = anexos.FieldByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS")).Value();
        q.ExecSQL();
    };
    GravaRegistroCache(anexos, gravaArquivo, nullptr);
    // Reached only when the write did not raise, so after an error the choice is kept for another
    // attempt. Clearing it keeps the next posted row from receiving the same file.
    if (!escolhido.Caminho.isEmpty())
        escolhido = TArquivoEscolhido{};
}

QString PastaAnexosPagar()
{
    return PastaPrivadaDoAjuste(QStringLiteral("ANEXO_DIR"), QStringLiteral("anexos"), QStringLiteral("dos anexos"));
}

// The file is written before its kind is looked at, so it stays in the folder even when the user
// answers No. The kind is judged by the stored name, not by the content.
TAnexoAberto AbreAnexo(const QString& nomeArquivo, const QByteArray& conteudo)
{
    TAnexoAberto a;
    const QString pasta = PastaAnexosPagar();
    a.Caminho = GravaArquivoPrivadoNovo(pasta, NomeArquivoAnexo(nomeArquivo), conteudo);
    a.Documento = AnexoDocumento(nomeArquivo);
    if (a.Documento) {
        if (QString motivo; !AbreArquivo(a.Caminho, &motivo))
            MessageDlg(motivo, mtError, mbOK);
        return a;
    }
    a.Perguntou = true;
    // The question shows the name the file really got on disk, which is the one the user will look
    // for in the folder.
    if (MessageDlg(PerguntaAnexoNaoDocumento(QFileInfo(a.Caminho).fileName()), mtConfirmation, mbYes | mbNo) == mrYes) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(pasta));
        a.PastaAberta = true;
    }
    return a;
}

namespace {

// The stored name and bytes of one row; its bytes must be exactly as long as the database says,
// which is the only read limit of the file being opened.
TAnexoAberto abreArmazenado(const QString& tabela, const QString& chave, const QVariant& id)
{
    // A blank id becomes null, which equals no key in SQL, so it ends in the "não foi encontrado"
    // error below.
    const QVariant codigo = Codigo(id);
    // The length is asked first, so that the bytes read afterwards can be compared with it; a null
    // ARQUIVO counts as 0. Table and key names cannot be bound as parameters and are put into the
    // text, so callers must pass fixed names, never user input.
    const QVariantMap info = dependentes_pagar::Linha(
        QStringLiteral("/*PRG #4044*/ SELECT NOME_ARQUIVO, NVL(LENGTH(ARQUIVO), 0) TAMANHO FROM %1 WHERE %2 = :ID").arg(tabela, chave),
        {{QStringLiteral("ID"), codigo}});
    if (info.isEmpty())
        throw Exception(QStringLiteral("O anexo não foi encontrado. Ele pode ter sido excluído por outro usuário."));
    const qint64 tamanho = info.value(QStringLiteral("TAMANHO")).toLongLong();
    TQuery q;
    q.SetSQLText(QStringLiteral("/*PRG #4044*/ SELECT NOME_ARQUIVO, ARQUIVO FROM %1 WHERE %2 = :ID").arg(tabela, chave));
    q.ParamByName(QStringLiteral("ID")).Value = codigo;
    q.Open();
    // Tested again because the row can be deleted between the two statements.
    if (q.IsEmpty())
        throw Exception(QStringLiteral("O anexo não foi encontrado. Ele pode ter sido excluído por outro usuário."));
    const QString nome = q.FieldByName(QStringLiteral("NOME_ARQUIVO")).AsString();
    const QByteArray bytes = q.FieldByName(QStringLiteral("ARQUIVO")).AsBytes();
    // Any difference refuses the file, so a partial read, say 2000 of 5000 bytes, is never written
    // out and opened.
    if (bytes.size() != tamanho)
        throw Exception(QStringLiteral("O anexo \"%1\" não pôde ser lido por inteiro (%2 de %3 bytes).")
                            .arg(nome)
                            .arg(bytes.size())
                            .arg(tamanho));
    return AbreAnexo(nome, bytes);
}

}  // namespace

TAnexoAberto AbreAnexoTituloPagar(const QVariant& idAnexo)
{
    return abreArmazenado(QStringLiteral("KORVU_FIN.TITULO_PAGAR_ANEXOS"), QStringLiteral("ID_TITULO_PAGAR_ANEXOS"), idAnexo);
}

TAnexoAberto AbreAnexoNotaEntrada(const QString& tipo, const QVariant& idAnexo)
{
    // The match is exact, so a lower-case "n" would be looked up among the titles' attachments.
    if (tipo == u"N")
        return abreArmazenado(QStringLiteral("KORVU_MAT.NOTA_ENTRADA_ANEXOS"), QStringLiteral("ID_NOTA_ENTRADA_ANEXOS"), idAnexo);
    return AbreAnexoTituloPagar(idAnexo);
}
