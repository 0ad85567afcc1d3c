/*
 * Hooks the business rules of a receivable onto its dataset, so that inserting, editing, posting
 * and deleting a row run them whichever screen action started it. Instala sets the handlers: an
 * insert fills the defaults, an edit locks origin choices, the step before a post derives columns
 * and then checks the row, and the step after it may move the due date with a second post. A
 * refusal shows its message and calls Abort, which leaves the handler. Two flags steer this:
 * vSelecao in the list marks a post that skips the rules, and prorrogandoVencimento keeps the post
 * handlers quiet during the second post.
 */
#include "receivables/register/TituloReceberGravacao.h"

#include "framework/DBEdit.h"
#include "platform/core/Currency.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "receivables/register/AbaDocumentoReceber.h"
#include "receivables/register/ContaContabilFinanceira.h"
#include "receivables/register/TituloReceberDetalheRegras.h"
#include "receivables/register/U_Titulo_Receber_Novo.h"
#include "receivables/register/U_Titulo_Receber_Novo_Detalhe.h"
#include "shared/CicloTituloReceber.h"
#include "shared/U_KORVU.h"

#include <QComboBox>
#include <QRadioButton>

namespace TituloReceberGravacao {

namespace {

namespace R = TituloReceberDetalhe;

// Null, empty text and blanks all count as empty, but a stored 0 does not, which is why the
// required value gets a zero test of its own in verificaObrigatorios.
bool vazioGravacao(const TField& f) { return f.IsNull() || f.AsString().trimmed().isEmpty(); }

// Never returns, so the callers go straight on after a refusal without a return or an else.
[[noreturn]] void recusaGravacao(const QString& texto, TMsgDlgType tipo = mtError)
{
    MessageDlg(texto, tipo, mbOK);
    Abort();
}

// The selection mark is kept out of the cached changes: a row whose only change is the mark
// (or none) is no save.
bool soMarcaAlterada(TDataSet& t)
{
    // An inserted row is a save even when nothing was typed in it, so only an edit can qualify.
    if (t.State() != dsEdit)
        return false;
    for (int i = 0; i < t.FieldCount(); ++i) {
        const TField* f = t.Fields(i);
        // Fields that are not stored data can differ without there being anything to save, so they
        // are left out of the comparison.
        if (f->FieldKind != fkData)
            continue;
        const QVariant novo = f->Value();
        const QVariant velho = f->OldValue();
        // Null on one side only is a change; null on both is not. Otherwise the two values are
        // compared as text.
        if (novo.isNull() != velho.isNull() || (!novo.isNull() && novo.toString() != velho.toString()))
            return false;
    }
    return true;
}

void aposInsercao(TF_Titulo_Receber_Novo& lista, TF_Titulo_Receber_Novo_Detalhe& detalhe, TDataSet& t)
{
    // The key is drawn at the insert, not at the post, so the rules that look the title up by
    // CHAVE find it filled before the row is first stored.
    t.FieldByName(QStringLiteral("CHAVE")).SetAsFloat(ProximoSequencial(QStringLiteral("KORVU_FIN.SQ_TITULO_RECEBER")));
    const double escolhida = lista.EmpresaSelecionada();
    // 0 from the list means that no company was chosen there, and the current company is used
    // instead. The same value also selects the index further down.
    const QVariant empresa = escolhida != 0 ? QVariant(escolhida) : EmpresaAtual();
    t.FieldByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(empresa);
    t.FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).SetValue(empresa);
    detalhe.DBEdit11Exit();
    // A new title starts as a manual one in P, the one code that DecideAprovacao sends for
    // approval. The origin may still change before the post, so antesGravacao works MANUAL out
    // again from it.
    t.FieldByName(QStringLiteral("ORIGEM")).SetAsString(QStringLiteral("D"));
    t.FieldByName(QStringLiteral("MANUAL")).SetAsInteger(1);
    t.FieldByName(QStringLiteral("SITUACAO_APROVACAO")).SetAsString(QStringLiteral("P"));
    t.FieldByName(QStringLiteral("DESCRICAO_SITUACAO_APROVACAO")).SetAsString(QStringLiteral("Pendente"));
    t.FieldByName(QStringLiteral("CODIGO_INDICE"))
        .SetValue(BuscaValor(QStringLiteral("KORVU_FIS.EMPRESA"), QStringLiteral("CODIGO_INDICE"), QStringLiteral("CODIGO_EMPRESA"), QString(), empresa));
    // The issue date is the server's: business dates never come from the workstation.
    t.FieldByName(QStringLiteral("DATA_EMISSAO")).SetAsDate(DataServidor().date());
    // The default species is the one with the highest code. With an empty table both species
    // fields stay unset and the insert goes on.
    auto especie = TQuery::Consulta(QStringLiteral("/*PRG #4049*/ SELECT CODIGO_ESPECIE, DESCRICAO FROM KORVU_FIN.ESPECIE_TITULO"
                                                          " WHERE CODIGO_ESPECIE = (SELECT MAX(CODIGO_ESPECIE) FROM KORVU_FIN.ESPECIE_TITULO)"));
    especie->Open();
    if (!especie->IsEmpty()) {
        t.FieldByName(QStringLiteral("CODIGO_ESPECIE")).SetAsString(especie->FieldByName(QStringLiteral("CODIGO_ESPECIE")).AsString());
        t.FieldByName(QStringLiteral("DESCRICAO_ESPECIE_TITULO")).SetValue(especie->FieldByName(QStringLiteral("DESCRICAO")).Value());
    }
    t.FieldByName(QStringLiteral("VALOR_FECHAMENTO_CAMBIO")).SetAsFloat(0);
    const QVariant cifra = BuscaValor(QStringLiteral("KORVU_FIN.INDICE"), QStringLiteral("CIFRA"), QStringLiteral("CODIGO_INDICE"), QString(),
                                      LeConfiguracao(QStringLiteral("MOEDA_NACIONAL")));
    if (!cifra.isNull())
        t.FieldByName(QStringLiteral("CIFRA_MOEDA_NACIONAL")).SetValue(cifra);
    t.FieldByName(QStringLiteral("NUMERO_TITULO_BANCO")).SetAsString(QStringLiteral("."));
}

void aposEdicao(TF_Titulo_Receber_Novo_Detalhe& detalhe, TDataSet& t)
{
    // Any edit locks choices 2 to 5; a title of origin F, with the detail form visible, loses 0, 1
    // and 6 as well. The size tests guard against a shorter list of buttons, and nothing here
    // enables them again.
    const QList<QRadioButton*>& o = detalhe.Origens;
    for (int i = 2; i <= 5 && i < o.size(); ++i)
        o[i]->setEnabled(false);
    if (detalhe.isVisible() && t.FieldByName(QStringLiteral("ORIGEM")).AsString() == u"F") {
        for (int i = 0; i <= 1 && i < o.size(); ++i)
            o[i]->setEnabled(false);
        if (o.size() > 6)
            o[6]->setEnabled(false);
    }
}

// The fields a title cannot be stored without, named by their captions before any rule that reads
// them speaks (an empty commitment would otherwise be told it belongs to no group).
void verificaObrigatorios(TF_Titulo_Receber_Novo_Detalhe& detalhe, TDataSet& t)
{
    // The missing fields are gathered first so that one message names them all, for example
    // "Preencha os campos obrigatórios: Empenho, Valor.". A value of zero counts as missing.
    QStringList vazios;
    if (vazioGravacao(t.FieldByName(QStringLiteral("CODIGO_EMPENHO"))))
        vazios << (detalhe.plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    const TField& valor = t.FieldByName(QStringLiteral("VALOR"));
    if (valor.IsNull() || valor.AsCurrency().IsZero())
        vazios << QStringLiteral("Valor");
    if (!vazios.isEmpty())
        recusaGravacao(QStringLiteral("Preencha os campos obrigatórios: %1.").arg(vazios.join(QStringLiteral(", "))), mtWarning);
}

// The group test applies under both account plans. Without the unified plan the only other rule is
// the mandatory cost object on an insert; with it, the account's own flags decide whether a cost
// object is demanded, checked against the allowed ones or removed.
void verificaContabil(TF_Titulo_Receber_Novo_Detalhe& detalhe, TDataSet& t, bool inserindo)
{
    const QVariant empenho = t.FieldByName(QStringLiteral("CODIGO_EMPENHO")).Value();
    // The group type is filtered in the query, so an empty result covers both a commitment that
    // does not exist and one whose group has another type.
    auto grupo = TQuery::Consulta(QStringLiteral("/*PRG #4049*/ SELECT G.TIPO FROM KORVU_GER.EMPENHO E"
                                                        " JOIN KORVU_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO"
                                                        " WHERE E.CODIGO_EMPENHO = :EMPENHO AND G.TIPO IN ('R', 'I')"));
    grupo->ParamByName(QStringLiteral("EMPENHO")).Value = empenho;
    grupo->Open();
    const bool unificado = detalhe.plano_contas_unificado == 1;
    if (grupo->IsEmpty())
        recusaGravacao(unificado ? QStringLiteral("A Conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !")
                                 : QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !"));
    // Reads the parameters that antesGravacao has just reopened for the row's company; called
    // without that step, this would judge by whatever company was loaded before. No parameter row
    // means the cost object is not mandatory.
    const bool obrigatorio = !detalhe.Q_Parametro->IsEmpty() && detalhe.Q_Parametro->FieldByName(QStringLiteral("OBRIGATORIO_OBJETO_CUSTO")).AsInteger() == 1;
    const bool objetoVazio = detalhe.DBEdit15->text().trimmed().isEmpty();
    if (!unificado) {
        if (inserindo && obrigatorio && objetoVazio) {
            ShowMessage(QStringLiteral("Objeto de Custo Obrigatório"));
            Abort();
        }
        return;
    }
    // Has to come before Q_ContaContabil is read: the tests below take the account's flags from
    // that query.
    detalhe.Documento->verifica_conta_contabil(empenho);
    TQuery& conta = *detalhe.Q_ContaContabil;
    if (conta.FieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO")).AsInteger() >= 1) {
        if (inserindo && obrigatorio && objetoVazio) {
            ShowMessage(QStringLiteral("Objeto de Custo Obrigatório"));
            Abort();
        }
        // An object whose ATIVO is null counts as active. An empty cost object equals no row in
        // SQL, so the count is 0 and the title is refused, on an edit as well, where the mandatory
        // test above does not run.
        auto permitido = TQuery::Consulta(QStringLiteral(
            "/*PRG #4049*/ SELECT COUNT(*) N FROM KORVU_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO"
            "  JOIN KORVU_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = CO.CODIGO_OBJETO_CUSTO AND NVL(O.ATIVO, 1) = 1"
            " WHERE CO.CODIGO_CONTA_CONTABIL = :CONTA AND CO.CODIGO_OBJETO_CUSTO = :OBJETO"));
        permitido->ParamByName(QStringLiteral("CONTA")).Value = conta.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).Value();
        permitido->ParamByName(QStringLiteral("OBJETO")).Value = t.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).Value();
        permitido->Open();
        if (permitido->FieldByName(QStringLiteral("N")).AsInteger() == 0)
            recusaGravacao(QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "));
    }
    // An account without cost centre is stored without cost object. This comes after the check of
    // allowed objects, which must still see the one entered.
    if (conta.FieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO")).AsInteger() == 0 && !t.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).IsNull())
        t.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).Clear();
    if (!empenho.isNull() && !ContaContabilFinanceiraDaEmpresa(empenho, t.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value()))
        recusaGravacao(kContaContabilInvalidaEmpresa);
}

void verificaAdiantamento(TF_Titulo_Receber_Novo& lista, TDataSet& t)
{
    const QVariant chave = t.FieldByName(QStringLiteral("CHAVE")).Value();
    // The title being saved is left out of TOTAL_TITULO, because its stored value may be older
    // than the one in the row; the row's value is added afterwards. Without that exclusion an
    // edited title would count twice. The sums fall back to 0 when there is no payment or no other
    // title.
    auto q = TQuery::Consulta(QStringLiteral(
        "/*PRG #4049*/ SELECT A.ID_ADIANTAMENTO_FORNECEDOR, A.DATA_CRIACAO, A.VALOR_ADIANTAMENTO,"
        " ROUND(NVL((SELECT SUM(V.VALOR_PAGO) FROM KORVU_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_PAGAR), 0), 2) VALOR_PAGO,"
        " ROUND(NVL((SELECT SUM(T.VALOR) FROM KORVU_FIN.ADIANTAMENTO_RESARCIMENTO R2"
        "   JOIN KORVU_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R2.SEQUENCIAL_TITULO_RECEBER"
        "  WHERE R2.ID_ADIANTAMENTO_FORNECEDOR = A.ID_ADIANTAMENTO_FORNECEDOR AND R2.SEQUENCIAL_TITULO_RECEBER <> :CHAVE), 0), 2) TOTAL_TITULO"
        "  FROM KORVU_FIN.ADIANTAMENTO_RESARCIMENTO R"
        "  JOIN KORVU_FIN.ADIANTAMENTO_FORNECEDOR A ON A.ID_ADIANTAMENTO_FORNECEDOR = R.ID_ADIANTAMENTO_FORNECEDOR"
        " WHERE R.SEQUENCIAL_TITULO_RECEBER = :CHAVE"));
    q->ParamByName(QStringLiteral("CHAVE")).Value = chave;
    q->Open();
    if (q->IsEmpty())
        return;
    // Set before the limit is tested, so the list knows the advance during the post; aposGravacao
    // puts it back to 0.
    lista.id_adiantamento_fornecedor = q->FieldByName(QStringLiteral("ID_ADIANTAMENTO_FORNECEDOR")).AsFloat();
    const double pago = q->FieldByName(QStringLiteral("VALOR_PAGO")).AsFloat();
    const double outros = q->FieldByName(QStringLiteral("TOTAL_TITULO")).AsFloat();
    const double total = (Currency::FromDouble(pago) + Currency::FromDouble(outros)).RoundTo(2).ToDouble();
    const double adiantamento = q->FieldByName(QStringLiteral("VALOR_ADIANTAMENTO")).AsFloat();
    const double valor = t.FieldByName(QStringLiteral("VALOR")).AsFloat();
    // With an advance of 1000, 300 paid and 500 in other titles, the total is 800: a title of 200
    // passes and one of 201 is refused. The message then shows 701 as the reimbursements and 300
    // as the compensated value.
    if (!R::UltrapassaAdiantamento(valor, total, adiantamento))
        return;
    const auto f = [](double v) { return QString::number(v, 'f', 2); };
    ShowMessage(QStringLiteral("Este título pertence a um Adiantamento de Fornecedores do dia %1.A somatória dos ressarcimentos: %2"
                               " com valor compensado :%3, ultrapassa o valor do adiantamento:%4. Por Favor, verifique!")
                    .arg(q->FieldByName(QStringLiteral("DATA_CRIACAO")).AsDate().toString(QStringLiteral("dd/MM/yyyy")), f(outros + valor), f(pago),
                         f(adiantamento)));
    Abort();
}

void verificaEntidades(TDataSet& t)
{
    // Each row pairs the title's own code and name fields with the table and key where the entity
    // is found. The issuer is looked up among the customers, by its own code.
    const struct {
        const char* codigo;
        const char* nome;
        const char* tabela;
        const char* chave;
        const char* quem;
    } entidades[] = {{"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "KORVU_FIN.CLIENTE", "CODIGO_CLIENTE", "Cliente"},
                     {"CODIGO_CLIENTE_EMITENTE", "EMITENTE", "KORVU_FIN.CLIENTE", "CODIGO_CLIENTE", "Emitente"},
                     {"CODIGO_REPRESENTANTE", "RAZAO_SOCIAL_REPRESENTANTE", "KORVU_FIN.REPRESENTANTE", "CODIGO_REPRESENTANTE", "Agente"}};
    for (const auto& e : entidades) {
        const TField& codigo = t.FieldByName(QString::fromLatin1(e.codigo));
        // A code that is null or 0, or one whose name is blank in the row, is taken as not filled
        // in and is not checked.
        if (codigo.IsNull() || codigo.AsFloat() == 0 || vazioGravacao(t.FieldByName(QString::fromLatin1(e.nome))))
            continue;
        // A row without an entity has nothing to be inactive.
        const QVariant entidade = BuscaValor(QString::fromLatin1(e.tabela), QStringLiteral("ID_ENTIDADE"), QString::fromLatin1(e.chave), QString(),
                                             codigo.Value());
        if (entidade.isNull() || entidade.toString().trimmed().isEmpty())
            continue;
        if (!EntidadeAtiva(entidade.toDouble()))
            recusaGravacao(QStringLiteral("Atenção! Esse %1 encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ")
                               .arg(QString::fromLatin1(e.quem)));
    }
}

void antesGravacao(TF_Titulo_Receber_Novo& lista, TF_Titulo_Receber_Novo_Detalhe& detalhe, TDataSet& t)
{
    // A post that only marks the row must not be refused by rules about its content, nor have its
    // derived columns rewritten.
    if (lista.vSelecao || soMarcaAlterada(t))
        return;
    const bool inserindo = t.State() == dsInsert;
    const QString origem = t.FieldByName(QStringLiteral("ORIGEM")).AsString().trimmed();
    if (inserindo)
        t.FieldByName(QStringLiteral("MANUAL")).SetAsInteger(origem == u"D" ? 1 : 0);
    t.FieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"))
        .SetValue(BuscaValor(QStringLiteral("KORVU_FIN.ESPECIE_TITULO"), QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), QStringLiteral("CODIGO_ESPECIE"),
                             QString(), t.FieldByName(QStringLiteral("CODIGO_ESPECIE")).AsString()));
    // Reopened for the company now in the row, which may differ from that of the last title saved;
    // verificaContabil depends on it.
    detalhe.Q_Parametro->Close();
    detalhe.Q_Parametro->ParamByName(QStringLiteral("codigo_empresa")).Value = t.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value();
    detalhe.Q_Parametro->Open();
    if (inserindo && origem == u"F")
        recusaGravacao(QStringLiteral("Não é possível incluir títulos com a Origem Faturamento!"), mtInformation);
    const QVariant cliente = t.FieldByName(QStringLiteral("CODIGO_CLIENTE")).Value();
    // The description follows the customer's name when there is a customer and the commitment's
    // description otherwise. It is set again at each save, so a text placed there by other means
    // does not last.
    const QVariant descricao =
        !cliente.isNull() && cliente.toString().trimmed().size() > 0
            ? RazaoSocialCliente(cliente)
            : BuscaValor(QStringLiteral("KORVU_GER.EMPENHO"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_EMPENHO"), QString(),
                         t.FieldByName(QStringLiteral("CODIGO_EMPENHO")).Value());
    t.FieldByName(QStringLiteral("DESCRICAO_TITULO")).SetValue(descricao);
    verificaObrigatorios(detalhe, t);
    verificaContabil(detalhe, t, inserindo);
    // Copied from the charge species at each save, so changing the species changes the type as
    // well. The boleto decisions compare this type with "CO".
    t.FieldByName(QStringLiteral("TIPO_COBRANCA"))
        .SetValue(BuscaValor(QStringLiteral("KORVU_FIN.ESPECIE_COBRANCA"), QStringLiteral("TIPO"), QStringLiteral("ID_ESPECIE_COBRANCA"), QString(),
                             t.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).Value()));
    detalhe.Documento->ValidaContaCorrente();
    detalhe.Panel8->setVisible(!vazioGravacao(t.FieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"))));
    verificaAdiantamento(lista, t);
    verificaEntidades(t);
    // habilitarDataEmissao is true only when the window has more than 0 days, so the branch of
    // EmissaoPermitida that lets any date pass is not reached here. Today is the server's date, as
    // in the default given at the insert.
    if (habilitarDataEmissao(t)) {
        const int dias = DiasEmissaoTituloAvulso();
        const QDate hoje = DataServidor().date();
        if (!R::EmissaoPermitida(t.FieldByName(QStringLiteral("DATA_EMISSAO")).AsDate(), hoje, dias)) {
            MessageBox(R::MensagemEmissao(hoje, dias), QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
            Abort();
        }
        HabilitaEdicaoControle(detalhe.DuvuviDBDateTimeEdit1, false);
    }
    if (origem != u"F") {
        // Titles that do not come from F take their creator as approver and their creation date as
        // approval date. Values already there are kept, and an empty creator or creation date
        // leaves the column empty.
        if (vazioGravacao(t.FieldByName(QStringLiteral("USUARIO_APROVA"))) && !vazioGravacao(t.FieldByName(QStringLiteral("USUARIO_CRIACAO"))))
            t.FieldByName(QStringLiteral("USUARIO_APROVA")).SetValue(t.FieldByName(QStringLiteral("USUARIO_CRIACAO")).Value());
        if (t.FieldByName(QStringLiteral("DATA_APROVA")).IsNull() && !t.FieldByName(QStringLiteral("DATA_CRIACAO")).IsNull())
            t.FieldByName(QStringLiteral("DATA_APROVA")).SetValue(t.FieldByName(QStringLiteral("DATA_CRIACAO")).Value());
    }
}

// Set while the after-post step moves the due date: the second post is the same save, and the
// rules are not run again.
bool prorrogandoVencimento = false;

void aposGravacao(TF_Titulo_Receber_Novo& lista, TF_Titulo_Receber_Novo_Detalhe& detalhe, TDataSet& t)
{
    if (!lista.vSelecao) {
        lista.id_adiantamento_fornecedor = 0;
        if (LeConfiguracao(QStringLiteral("utiliza_replicacao_dados")).toInt() == 1 && !t.FieldByName(QStringLiteral("CODIGO_EMPRESA")).IsNull()) {
            HabilitaEdicaoControle(detalhe.DBEdit30, false);
            detalhe.b_empresa->setEnabled(false);
        }
        detalhe.old_banco = t.FieldByName(QStringLiteral("CODIGO_BANCO")).AsFloat();
        detalhe.old_conta = t.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsFloat();
        const QDate vencimento = t.FieldByName(QStringLiteral("DATA_VENCIMENTO")).AsDate();
        // An empty due date has nothing to move. The flag test keeps a running move from starting
        // another one.
        if (vencimento.isValid() && !prorrogandoVencimento) {
            auto q = TQuery::Consulta(QStringLiteral("/*PRG #4049*/ SELECT KORVU_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(:EMPRESA, :VENCIMENTO)"
                                                            " VENCIMENTO FROM DUAL"));
            q->ParamByName(QStringLiteral("EMPRESA")).Value = t.FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).Value();
            q->ParamByName(QStringLiteral("VENCIMENTO")).SetAsDate(vencimento);
            q->Open();
            const QDate prorrogado = q->FieldByName(QStringLiteral("VENCIMENTO")).AsDate();
            // An empty answer, or the same date, leaves the row as it was posted, so the second
            // post happens only for a real move.
            if (prorrogado.isValid() && prorrogado != vencimento) {
                // Stored moved by the save that is running: the row is posted again, its
                // cached change is applied once by the save.
                prorrogandoVencimento = true;
                // The flag must be cleared on failure too: left set, it would make the later posts
                // skip every rule in antesGravacao and aposGravacao.
                try {
                    // The post just made leaves the dataset browsing, and a field can only be
                    // written while editing. AfterEdit does not look at the flag, so aposEdicao
                    // runs again here.
                    if (t.State() == dsBrowse)
                        t.Edit();
                    t.FieldByName(QStringLiteral("DATA_VENCIMENTO")).SetAsDate(prorrogado);
                    t.Post();
                } catch (...) {
                    prorrogandoVencimento = false;
                    throw;
                }
                prorrogandoVencimento = false;
                AtualizaControlesDados(&detalhe);
            }
        }
    }
    // The selection mark holds for one post: cleared here, it lets the next one go through the
    // rules again.
    lista.vSelecao = false;
}

}  // namespace

void Instala(TF_Titulo_Receber_Novo& lista, TF_Titulo_Receber_Novo_Detalhe& detalhe)
{
    TQuery& t = *lista.Q_Titulo_Receber;
    // The handlers are called long after this function returns, so they keep pointers to the two
    // forms; both must exist for as long as the dataset can fire its events.
    TF_Titulo_Receber_Novo* l = &lista;
    TF_Titulo_Receber_Novo_Detalhe* d = &detalhe;
    t.AfterInsert = [l, d](TDataSet* ds) { aposInsercao(*l, *d, *ds); };
    t.AfterEdit = [d](TDataSet* ds) { aposEdicao(*d, *ds); };
    t.BeforePost = [l, d](TDataSet* ds) {
        if (!prorrogandoVencimento)
            antesGravacao(*l, *d, *ds);
    };
    t.AfterPost = [l, d](TDataSet* ds) {
        if (!prorrogandoVencimento)
            aposGravacao(*l, *d, *ds);
    };
    // Told before the row leaves the list; the delete itself asks again with the title locked and
    // takes what belongs to the title alone with it (CicloTituloReceber::ConfereGravacao).
    t.BeforeDelete = [](TDataSet* ds) {
        // The title is read by its key, not judged from the row on screen. An empty text means the
        // delete may go on; otherwise Abort keeps the row in the list.
        const QString recusa = CicloTituloReceber::Recusa(CicloTituloReceber::Le(ds->FieldByName(QStringLiteral("CHAVE")).AsLargeInt()),
                                                          CicloTituloReceber::TOperacao::Exclui);
        if (!recusa.isEmpty()) {
            MessageDlg(recusa, mtWarning, mbOK);
            Abort();
        }
    };
}

int DiasEmissaoTituloAvulso()
{
    // A parameter that is missing or not a number becomes 0, which switches the issue-date window
    // off.
    return BuscaValor(QStringLiteral("KORVU_FIS.PARAMETRO_CONTABIL"), QStringLiteral("VALOR_N"), QStringLiteral("NOME"), QString(),
                      QStringLiteral("p$dias_emissao_titulo_avulso"))
        .toInt();
}

bool habilitarDataEmissao(TDataSet& titulo)
{
    // The parameter is read last, so it costs a query only for an inserted title whose origin
    // starts with D.
    return titulo.State() == dsInsert && titulo.FieldByName(QStringLiteral("ORIGEM")).AsString().startsWith(u'D') && DiasEmissaoTituloAvulso() > 0;
}

int QuantidadeBaixas(const QVariant& titulo)
{
    // Adds the rows of the title in the three receipt tables, so a settlement recorded in any of
    // them counts. Selecting from DUAL always returns one row, which makes N 0 for a title without
    // receipts.
    auto q = TQuery::Consulta(QStringLiteral(
        "/*PRG #4050*/ SELECT (SELECT COUNT(*) FROM KORVU_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = :T)"
        " + (SELECT COUNT(*) FROM KORVU_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = :T)"
        " + (SELECT COUNT(*) FROM KORVU_FIN.RECEBIMENTO_TITULO_CHEQUE WHERE SEQUENCIAL_TITULO_RECEBER = :T) N FROM DUAL"));
    q->ParamByName(QStringLiteral("T")).Value = titulo;
    q->Open();
    return q->FieldByName(QStringLiteral("N")).AsInteger();
}

}  // namespace TituloReceberGravacao
