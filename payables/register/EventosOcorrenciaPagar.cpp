/*
 * Manages the event list of a payable: it fills in a new event, checks it before posting and
 * applies a separate check before deleting. LigaEventosOcorrencia hooks the three steps to the
 * list. Posting and deleting both read the event's type through LeTipoOcorrencia, gather the facts
 * into a structure and let a rule function decide. A refusal shows a message and ends in Abort,
 * which stops the operation.
 */
#include "payables/register/EventosOcorrenciaPagar.h"

#include "payables/register/ControlesDependentesPagar.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "shared/U_KORVU.h"

#include <QWidget>

using dependentes_pagar::Codigo;

// Events whose type no longer exists stay in the list through the left join, with the type columns
// null. OBSERVACAO_MOSTRAR is cut to 250 characters for showing; the update object stores the full
// OBSERVACAO.
QString SqlHistoricoOcorrencia()
{
    return QStringLiteral(
        "/*PRG #4044*/ SELECT H.ID_HISTORICO_OCORRENCIA, H.ID_OCORRENCIA_PAGAR, H.SEQUENCIAL_TITULO_PAGAR, H.DATA, H.USUARIO,\n"
        "       H.COMPLEMENTO, H.OBSERVACAO, H.DATA_CRIACAO, H.SEQUENCIAL_NOTA_ENTRADA, H.ORIGEM,\n"
        "       O.DESCRICAO DESCRICAO_OCORRENCIA, O.CAMPO_MODIFICACAO, O.TIPO_COMPLEMENTO, SUBSTR(H.OBSERVACAO, 1, 250) OBSERVACAO_MOSTRAR,\n"
        "       L.ID_OCORRENCIA_LOGISTICA\n"
        "  FROM KORVU_FIN.HISTORICO_OCORRENCIA H\n"
        "  LEFT JOIN KORVU_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR\n"
        "  LEFT JOIN KORVU_FIN.OCORRENCIA_LOGISTICA L ON L.ID_HISTORICO_OCORRENCIA = H.ID_HISTORICO_OCORRENCIA\n"
        " WHERE H.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar\n"
        " ORDER BY H.DATA_CRIACAO, H.SEQUENCIAL_TITULO_PAGAR, H.ID_HISTORICO_OCORRENCIA");
}

// DATA_CRIACAO is written on insert and left out of the update, so a later edit can't change the
// time by which UltimaOcorrenciaAtualizaTitulo picks the latest event.
void MontaUpdateHistoricoOcorrencia(TUpdateSQL& u)
{
    u.InsertSQL = QStringList{QStringLiteral(
        "/*PRG #4044*/ INSERT INTO KORVU_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_PAGAR, SEQUENCIAL_TITULO_PAGAR,"
        " DATA, USUARIO, COMPLEMENTO, OBSERVACAO, DATA_CRIACAO) VALUES (:ID_HISTORICO_OCORRENCIA, :ID_OCORRENCIA_PAGAR,"
        " :SEQUENCIAL_TITULO_PAGAR, :DATA, :USUARIO, :COMPLEMENTO, :OBSERVACAO, :DATA_CRIACAO)")};
    u.ModifySQL = QStringList{QStringLiteral(
        "/*PRG #4044*/ UPDATE KORVU_FIN.HISTORICO_OCORRENCIA SET ID_OCORRENCIA_PAGAR = :ID_OCORRENCIA_PAGAR,"
        " SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR, DATA = :DATA, USUARIO = :USUARIO, COMPLEMENTO = :COMPLEMENTO,"
        " OBSERVACAO = :OBSERVACAO WHERE ID_HISTORICO_OCORRENCIA = :OLD_ID_HISTORICO_OCORRENCIA")};
    u.DeleteSQL = QStringList{QStringLiteral(
        "/*PRG #4044*/ DELETE FROM KORVU_FIN.HISTORICO_OCORRENCIA WHERE ID_HISTORICO_OCORRENCIA = :OLD_ID_HISTORICO_OCORRENCIA")};
}

TTipoOcorrenciaLido LeTipoOcorrencia(const QVariant& idOcorrencia)
{
    TTipoOcorrenciaLido l;
    const QVariant id = Codigo(idOcorrencia);
    // An id that is still text after Codigo is treated like a null one: no query runs, and
    // Permitida and AtualizaTitulo stay false.
    if (id.isNull() || id.typeId() == QMetaType::QString)
        return l;
    const QVariantMap linha = dependentes_pagar::Linha(
        QStringLiteral("/*PRG #4044*/ SELECT O.TIPO_COMPLEMENTO, O.DESCRICAO, O.CAMPO_MODIFICACAO, NVL(O.COMPLEMENTO, 0) COMPLEMENTO,"
                       " NVL(O.ATUALIZA_TITULO, 0) ATUALIZA_TITULO,"
                       " KORVU_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(O.ID_OCORRENCIA_PAGAR) PERMISSAO_USUARIO"
                       "  FROM KORVU_FIN.OCORRENCIA_PAGAR O WHERE O.ID_OCORRENCIA_PAGAR = :ID"),
        {{QStringLiteral("ID"), id}});
    if (linha.isEmpty())
        return l;
    l.Tipo.Existe = true;
    l.Tipo.Complemento = linha.value(QStringLiteral("COMPLEMENTO")).toInt();
    l.Tipo.TipoComplemento = linha.value(QStringLiteral("TIPO_COMPLEMENTO")).toString();
    l.Tipo.CampoModificacao = linha.value(QStringLiteral("CAMPO_MODIFICACAO")).toString();
    l.Tipo.Descricao = linha.value(QStringLiteral("DESCRICAO")).toString();
    // Only a 1 from the package sets Permitida; a null or any other value leaves the type not
    // permitted.
    l.Permitida = linha.value(QStringLiteral("PERMISSAO_USUARIO")).toInt() == 1;
    l.AtualizaTitulo = linha.value(QStringLiteral("ATUALIZA_TITULO")).toInt() == 1;
    return l;
}

// ChaveTitulo is called without a test and must be set. CampoTipo may be missing, and then a
// refusal doesn't move the focus. The delete check needs nothing from the context.
void LigaEventosOcorrencia(TQuery& historico, const TContextoOcorrenciaPagar& c)
{
    historico.AfterInsert = [c](TDataSet* ds) { NovaOcorrencia(*ds, c.ChaveTitulo()); };
    historico.BeforePost = [c](TDataSet* ds) { VerificaOcorrencia(*ds, c.CampoTipo ? c.CampoTipo() : nullptr); };
    historico.BeforeDelete = [](TDataSet* ds) { VerificaExclusaoOcorrencia(*ds); };
}

void NovaOcorrencia(TDataSet& h, const QVariant& chaveTitulo)
{
    // One reading of the server clock serves both dates, so DATA and DATA_CRIACAO can't fall on
    // different days around midnight.
    const QDateTime agora = DataServidor();
    h.FieldByName(QStringLiteral("ID_HISTORICO_OCORRENCIA")).SetAsFloat(ProximoSequencial(QStringLiteral("KORVU_FIN.SQ_HISTORICO_OCORRENCIA")));
    h.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).SetValue(chaveTitulo);
    h.FieldByName(QStringLiteral("USUARIO")).SetAsString(UsuarioBanco());
    h.FieldByName(QStringLiteral("DATA")).SetAsDate(agora.date());
    h.FieldByName(QStringLiteral("DATA_CRIACAO")).SetAsDateTime(agora);
}

void VerificaOcorrencia(TDataSet& h, QWidget* campoTipo)
{
    const TTipoOcorrenciaLido tipo = LeTipoOcorrencia(h.FieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR")).Value());
    TNovaOcorrencia e;
    e.Tipo = tipo.Tipo;
    e.Permitida = tipo.Permitida;
    e.Usuario = UsuarioBanco();
    e.Complemento = h.FieldByName(QStringLiteral("COMPLEMENTO")).AsString();
    const TRecusaOcorrencia recusa = RecusaNovaOcorrencia(e);
    if (recusa == roNenhuma)
        return;
    // The order matters: the focus goes back to the type field once the message has been shown,
    // and Abort comes last because nothing after it would run.
    MessageDlg(MensagemRecusaOcorrencia(recusa, e), recusa == roComplemento ? mtWarning : mtError, mbOK);
    if (campoTipo)
        dependentes_pagar::VoltaFoco(campoTipo);
    Abort();
}

// Reads the table, so events that are still only in the list's cache aren't seen. With no event of
// a type flagged ATUALIZA_TITULO, MAX gives null.
QDateTime UltimaOcorrenciaAtualizaTitulo(const QVariant& chaveTitulo)
{
    return TField::VariantToDateTime(TQuery::Valor(
        QStringLiteral("/*PRG #4044*/ SELECT MAX(H.DATA_CRIACAO) FROM KORVU_FIN.HISTORICO_OCORRENCIA H"
                       "  JOIN KORVU_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR"
                       " WHERE H.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND NVL(O.ATUALIZA_TITULO, 0) = 1"),
        {{QStringLiteral("CHAVE"), Codigo(chaveTitulo)}}));
}

void VerificaExclusaoOcorrencia(TDataSet& h)
{
    TExclusaoOcorrencia e;
    e.SequencialNotaEntrada = h.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).Value();
    e.Origem = h.FieldByName(QStringLiteral("ORIGEM")).AsString();
    e.Observacao = h.FieldByName(QStringLiteral("OBSERVACAO")).AsString();
    e.AtualizaTitulo = LeTipoOcorrencia(h.FieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR")).Value()).AtualizaTitulo;
    e.DataCriacao = h.FieldByName(QStringLiteral("DATA_CRIACAO")).AsDateTime();
    // The title's latest event is looked up only when this type updates the title; otherwise the
    // query is spared and UltimaDataCriacaoAtualiza keeps its initial value.
    if (e.AtualizaTitulo)
        e.UltimaDataCriacaoAtualiza = UltimaOcorrenciaAtualizaTitulo(h.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value());
    const TRecusaExclusao recusa = RecusaAntesExcluirOcorrencia(e);
    if (recusa.Mensagem.isEmpty())
        return;
    MessageDlg(recusa.Mensagem, recusa.Nivel == nrErro ? mtError : mtInformation, mbOK);
    Abort();
}
