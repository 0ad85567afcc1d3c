/*
 * Controls the cost rows that split a payable's value, from a new row's defaults to the checks
 * before it is posted or deleted. LigaEventosCusto ties the steps to the list's events: a new row
 * passes NovaLinhaCusto and later VerificaLinhaCusto, a delete passes VerificaExclusaoCusto. A
 * refusal shows its message and leaves through Abort, which stops the operation. The amounts come
 * from valoresCusto, on which the new row's default, the excess check and ConfereRateioTitulo
 * build. Posting and deleting share one lock, CustoTravadoNotaTitulo.
 */
#include "payables/register/EventosCustoPagar.h"

#include "payables/register/ControlesDependentesPagar.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Custo.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "shared/U_KORVU.h"

using dependentes_pagar::Codigo;
using dependentes_pagar::TParametros;

namespace {

// The active cost objects the session user's employee row may charge.
const char* const kObjetosPermitidosCusto =
    "SELECT O.CODIGO_OBJETO_CUSTO FROM KORVU_GER.OBJETO_CUSTO O"
    "  JOIN KORVU_GER.OBJETO_CUSTO_FUNCIONARIO OCF ON OCF.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO"
    "  JOIN KORVU_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO"
    " WHERE UPPER(F.USERNAME) = UPPER(TRIM(USER)) AND NVL(O.ATIVO, 1) = 1";

// A null result reads as 0, so a lookup that finds nothing is a refusal wherever the caller tests
// for 0.
int contaCusto(const QString& sql, const TParametros& parametros)
{
    return TQuery::Valor(sql, parametros).toInt();
}

QString objetosPermitidosCusto() { return QString::fromLatin1(kObjetosPermitidosCusto); }

// Abort has to leave by an exception, so callers need no return after a refusal and later checks
// can rely on the earlier ones having passed.
[[noreturn]] void recusaCusto(const QString& mensagem, TMsgDlgType tipo)
{
    MessageDlg(mensagem, tipo, mbOK);
    Abort();
}

// A column the dataset lacks reads as null, the same as an empty one, so a misspelt name raises no
// error here but quietly changes the outcome of a check.
QVariant campoCusto(const TDataSet& d, const char* nome)
{
    const TField* f = d.FindField(QString::fromLatin1(nome));
    return f ? f->Value() : QVariant();
}

Currency valorTituloCusto(TDataSet& titulo) { return titulo.FieldByName(QStringLiteral("VALOR")).AsCurrency(); }

}  // namespace

// The descriptions and CODIGO_HISTORICO come from the left joins, and MontaUpdateCustoTituloPagar
// stores none of them. The CASE keeps DESCRICAO_OBJETO_CUSTO null when there is no cost object;
// the concatenation alone would show empty brackets.
QString SqlCustoTituloPagar()
{
    return QStringLiteral(
        "/*PRG #4044*/ SELECT C.ID_CUSTO_TITULO_PAGAR, C.SEQUENCIAL_TITULO_PAGAR, C.VALOR, C.CODIGO_EMPENHO, C.CODIGO_OBJETO_CUSTO,\n"
        "       C.OBSERVACAO, C.ID_HISTORICO, C.ORIGEM,\n"
        "       CASE WHEN C.CODIGO_OBJETO_CUSTO IS NULL THEN NULL\n"
        "            ELSE '(' || TRIM(TO_CHAR(C.CODIGO_OBJETO_CUSTO)) || ') ' || TRIM(O.DESCRICAO) END DESCRICAO_OBJETO_CUSTO,\n"
        "       '(' || TRIM(TO_CHAR(C.CODIGO_EMPENHO)) || ') ' || TRIM(E.DESCRICAO) DESCRICAO_EMPENHO,\n"
        "       H.CODIGO_HISTORICO, H.DESCRICAO DESCRICAO_HISTORICO\n"
        "  FROM KORVU_FIN.CUSTO_TITULO_PAGAR C\n"
        // A row whose commitment is gone is still listed: it still counts in the distribution.
        "  LEFT JOIN KORVU_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CODIGO_EMPENHO\n"
        "  LEFT JOIN KORVU_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO\n"
        "  LEFT JOIN KORVU_FIS.HISTORICO H ON H.ID_HISTORICO = C.ID_HISTORICO\n"
        " WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
        " ORDER BY C.CODIGO_OBJETO_CUSTO, C.ID_CUSTO_TITULO_PAGAR");
}

// ORIGEM is listed but not written, so a post leaves the stored value alone. Update and delete
// find their row by the key's OLD_ value, the one it had before the edit.
void MontaUpdateCustoTituloPagar(TUpdateSQL& u)
{
    u.InsertSQL = QStringList{QStringLiteral(
        "/*PRG #4044*/ INSERT INTO KORVU_FIN.CUSTO_TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR,"
        " ID_CUSTO_TITULO_PAGAR, OBSERVACAO, ID_HISTORICO) VALUES (:SEQUENCIAL_TITULO_PAGAR, :CODIGO_OBJETO_CUSTO, :CODIGO_EMPENHO,"
        " NVL(:VALOR, 0), :ID_CUSTO_TITULO_PAGAR, :OBSERVACAO, :ID_HISTORICO)")};
    u.ModifySQL = QStringList{QStringLiteral(
        "/*PRG #4044*/ UPDATE KORVU_FIN.CUSTO_TITULO_PAGAR SET SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR,"
        " CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO = :CODIGO_EMPENHO, VALOR = NVL(:VALOR, 0),"
        " OBSERVACAO = :OBSERVACAO, ID_HISTORICO = :ID_HISTORICO WHERE ID_CUSTO_TITULO_PAGAR = :OLD_ID_CUSTO_TITULO_PAGAR")};
    u.DeleteSQL = QStringList{
        QStringLiteral("/*PRG #4044*/ DELETE FROM KORVU_FIN.CUSTO_TITULO_PAGAR WHERE ID_CUSTO_TITULO_PAGAR = :OLD_ID_CUSTO_TITULO_PAGAR")};
}

namespace {

// For an edited row the stored amount is skipped and the one now in the field is added at the end,
// so it counts once and the list isn't in row order. With rows of 100, 50 and 30 and the 50 being
// changed to 70, the result is 100, 30, 70. The amount of a row being inserted is added only when
// incluiEdicao is true. A closed dataset gives an empty list.
QList<Currency> valoresCusto(const TDataSet& custo, bool incluiEdicao)
{
    QList<Currency> valores;
    if (!custo.Active())
        return valores;
    const TField& valor = custo.FieldByName(QStringLiteral("VALOR"));
    const bool editando = custo.State() == dsEdit;
    for (int r = 0; r < custo.RecordCount(); ++r)
        if (!(editando && r == custo.CurrentRow()))
            valores << TField::VariantToCurrency(custo.RowValue(r, valor.Index()));
    if (editando || (incluiEdicao && custo.State() == dsInsert))
        valores << valor.AsCurrency();
    return valores;
}

}  // namespace

QList<Currency> ValoresCusto(const TDataSet& custo) { return valoresCusto(custo, true); }

TTotaisCusto TotaisCustoPagar(const TDataSet& custo, Currency valorTitulo) { return TotaisCusto(valorTitulo, ValoresCusto(custo)); }

// Each handler keeps its own copy of the context. Titulo is called anew at each event that needs
// it and dereferenced directly, so it must be set and return a dataset. The other functions are
// optional: with no PlanoContasUnificado the row is checked with 0, the separate chart.
void LigaEventosCusto(TQuery& custo, const TContextoCustoPagar& c)
{
    custo.AfterInsert = [c](TDataSet* ds) {
        NovaLinhaCusto(*ds, *c.Titulo());
        if (c.TotaisAlterados)
            c.TotaisAlterados();
    };
    custo.BeforePost = [c](TDataSet* ds) {
        VerificaLinhaCusto(*ds, *c.Titulo(), c.Dialogo ? c.Dialogo() : nullptr, c.PlanoContasUnificado ? c.PlanoContasUnificado() : 0);
    };
    custo.BeforeDelete = [c](TDataSet*) { VerificaExclusaoCusto(*c.Titulo()); };
    custo.AfterDelete = [c](TDataSet*) {
        if (c.TotaisAlterados)
            c.TotaisAlterados();
    };
}

// The key is drawn from the sequence at once, so a row abandoned later leaves a gap in the
// numbers.
void NovaLinhaCusto(TDataSet& custo, TDataSet& titulo)
{
    custo.FieldByName(QStringLiteral("ID_CUSTO_TITULO_PAGAR")).SetAsFloat(ProximoSequencial(QStringLiteral("KORVU_FIN.SQ_CUSTO_TITULO_PAGAR")));
    custo.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).SetValue(titulo.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value());
    const Currency valor = valorTituloCusto(titulo);
    // Passing false leaves out the new row itself, whose amount is being worked out. For a title
    // of 1000 with rows of 300 and 200, the totals are built from 300 and 200 alone.
    const TTotaisCusto totais = TotaisCusto(valor, valoresCusto(custo, false));
    custo.FieldByName(QStringLiteral("VALOR")).SetAsCurrency(ValorNovaLinhaCusto(totais, valor));
}

// A null or 0 invoice number means no invoice, and a title whose ORIGEM isn't M is never locked;
// both cases end before any query. Otherwise the invoice and the setting are read and
// CustoTravadoPelaNota decides. Both dates drop their time of day, so the hour of entry can't
// matter.
bool CustoTravadoNotaTitulo(TDataSet& titulo)
{
    TNotaCustoPagar n;
    const QVariant nota = campoCusto(titulo, "SEQUENCIAL_NOTA_ENTRADA");
    n.TemNota = !nota.isNull() && nota.toString() != u"0";
    n.OrigemTitulo = campoCusto(titulo, "ORIGEM").toString();
    if (!n.TemNota || n.OrigemTitulo != u"M")
        return false;
    const QVariantMap linha = dependentes_pagar::Linha(
        QStringLiteral("/*PRG #4044*/ SELECT ORIGEM, DATA_ENTRADA FROM KORVU_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
        {{QStringLiteral("NOTA"), Codigo(nota)}});
    n.OrigemNota = linha.value(QStringLiteral("ORIGEM")).toString();
    n.DataEntradaNota = TField::VariantToDateTime(linha.value(QStringLiteral("DATA_ENTRADA"))).date();
    n.DataSistemaCustoNE = TField::VariantToDateTime(LeConfiguracao(QStringLiteral("Data_Sistema_Custo_NE"))).date();
    return CustoTravadoPelaNota(n);
}

// Runs the checks in a fixed order and stops at the first refusal. Steps 6 and 8 also change the
// row: the former may clear the cost object, the latter sets ID_HISTORICO, so the lock in step 7
// judges the row as step 6 left it. With a null dialogo step 6 is skipped, and so are the tests
// that need possuiObjeto() above 1.
void VerificaLinhaCusto(TDataSet& custo, TDataSet& titulo, TF_Titulo_Pagar_Detalhe_Custo* dialogo, int planoDetalhe)
{
    const QVariant empresa = Codigo(campoCusto(titulo, "CODIGO_EMPRESA"));
    const QVariant empenho = Codigo(campoCusto(custo, "CODIGO_EMPENHO"));
    const QVariant objeto = Codigo(campoCusto(custo, "CODIGO_OBJETO_CUSTO"));
    const bool temObjeto = !objeto.isNull();
    // Any value but 0 means the unified chart, where the commitment code is looked up as an
    // account (CONTA). The cost-object tests of steps 1 and 3 also ask for exactly 1, so another
    // non-zero value passes them by.
    const bool unificado = planoDetalhe != 0;
    const auto possuiObjeto = [dialogo] { return dialogo ? dialogo->PossuiObjetoCusto() : 0; };
    const TParametros pe = {{QStringLiteral("EMPENHO"), empenho}, {QStringLiteral("EMPRESA"), empresa}};
    const TParametros peo = {{QStringLiteral("EMPENHO"), empenho}, {QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("OBJETO"), objeto}};
    const QString permitidos = objetosPermitidosCusto();
    const QString porEmpenho = QStringLiteral(
        "/*PRG #4044*/ SELECT COUNT(*) FROM KORVU_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_EMPENHO = :EMPENHO AND EC.CODIGO_EMPRESA = :EMPRESA"
        "   AND EC.CODIGO_OBJETO_CUSTO IN (%1)%2");
    // Not tied to the outer rows: it either leaves the outer count as it is or brings it to 0 when
    // no account has this code.
    const QString contaExiste = QStringLiteral("EXISTS (SELECT 1 FROM KORVU_FIS.CONTA_CONTABIL C WHERE C.CONTA = :EMPENHO)");

    // 1. The commitment and the cost object must be the user's.
    if (LeConfiguracao(QStringLiteral("calculo_faturamento")).toString() != u"METODO_C") {
        if (!unificado) {
            if (contaCusto(porEmpenho.arg(permitidos, QString()), pe) == 0)
                recusaCusto(QStringLiteral("Empenho Inexistente ou não permitido para o usuário!"), mtWarning);
        } else if (possuiObjeto() > 1 &&
                   contaCusto(QStringLiteral("/*PRG #4044*/ SELECT COUNT(*) FROM (%1) P WHERE %2").arg(permitidos, contaExiste), pe) == 0) {
            recusaCusto(QStringLiteral("Conta Contábil Inexistente ou não permitida para o usuário!"), mtWarning);
        }
        if (temObjeto) {
            if (!unificado) {
                if (contaCusto(porEmpenho.arg(permitidos, QStringLiteral(" AND EC.CODIGO_OBJETO_CUSTO = :OBJETO")), peo) == 0)
                    recusaCusto(QStringLiteral("Objeto Custo Inexistente ou não permitido para o usuário!"), mtWarning);
            } else if (possuiObjeto() > 1 && planoDetalhe == 1 &&
                       contaCusto(QStringLiteral("/*PRG #4044*/ SELECT COUNT(*) FROM KORVU_FIS.CONTA_CONTABIL_OBJETO_CUSTO X"
                                                 "  JOIN KORVU_FIS.CONTA_CONTABIL C ON C.CODIGO_CONTA_CONTABIL = X.CODIGO_CONTA_CONTABIL"
                                                 " WHERE C.CONTA = :EMPENHO AND X.CODIGO_OBJETO_CUSTO = :OBJETO"
                                                 "   AND X.CODIGO_OBJETO_CUSTO IN (%1)")
                                      .arg(permitidos),
                                  peo) == 0) {
                recusaCusto(QStringLiteral("Objeto Custo não permitido para o usuário ou Objeto de Custo não configurado para a conta, "
                                           "verifique no Plano de Contas Unificado, aba Objeto Custo!"),
                            mtWarning);
            }
        }
    }

    // 2. The commitment and the cost object belong together.
    if (!unificado) {
        // A row without a cost object looks for an EMPENHO_CONTA entry with object 0, so
        // commitment 120 with no object passes only if 120 has such an entry for the company. A
        // null ATIVO counts as inactive for the commitment, but as active for a cost object.
        if (contaCusto(QStringLiteral("/*PRG #4044*/ SELECT COUNT(*) FROM KORVU_GER.EMPENHO E"
                                      "  JOIN KORVU_GER.EMPENHO_CONTA EC ON EC.CODIGO_EMPENHO = E.CODIGO_EMPENHO"
                                      " WHERE E.CODIGO_EMPENHO = :EMPENHO AND NVL(E.ATIVO, 0) = 1 AND NVL(E.TIPO_EMPENHO_FINANCEIRO, 0) = 1"
                                      "   AND EC.CODIGO_EMPRESA = :EMPRESA AND EC.CODIGO_OBJETO_CUSTO = NVL(:OBJETO, 0)"),
                       peo) == 0)
            recusaCusto(QStringLiteral("Empenho não cadastrado ou não permitido para o objeto de custo!"), mtWarning);
    } else if (possuiObjeto() > 1 &&
               contaCusto(QStringLiteral("/*PRG #4044*/ SELECT COUNT(*) FROM KORVU_FIS.CONTA_CONTABIL_OBJETO_CUSTO X"
                                         "  JOIN KORVU_FIS.CONTA_CONTABIL C ON C.CODIGO_CONTA_CONTABIL = X.CODIGO_CONTA_CONTABIL"
                                         " WHERE C.CONTA = :EMPENHO AND X.CODIGO_OBJETO_CUSTO = :OBJETO"),
                          peo) == 0) {
        // An empty cost object ends here as well: a comparison with null matches no row, so the
        // count is 0 whenever possuiObjeto() is above 1.
        recusaCusto(QStringLiteral("Conta Contábil não cadastrada ou não permitida para o objeto de custo!"), mtWarning);
    }

    // 3. The cost object is the user's for this commitment.
    if (temObjeto) {
        // The separate chart repeats the statement of step 1, so this test decides on its own only
        // when METODO_C skipped that step.
        if (!unificado) {
            if (contaCusto(porEmpenho.arg(permitidos, QStringLiteral(" AND EC.CODIGO_OBJETO_CUSTO = :OBJETO")), peo) == 0)
                recusaCusto(QStringLiteral("Objeto Custo não cadastrado ou não permitido para o usuário!"), mtWarning);
        } else if (possuiObjeto() > 1 && planoDetalhe == 1 &&
                   contaCusto(QStringLiteral("/*PRG #4044*/ SELECT COUNT(*) FROM (%1) P WHERE P.CODIGO_OBJETO_CUSTO = :OBJETO AND %2")
                                  .arg(permitidos, contaExiste),
                              peo) == 0) {
            recusaCusto(QStringLiteral("Objeto Custo não cadastrado ou não permitido para o usuário!"), mtWarning);
        }
    }

    // 4. An expense or a non-operating commitment.
    const QString grupo = TQuery::Valor(QStringLiteral("/*PRG #4044*/ SELECT G.TIPO FROM KORVU_GER.EMPENHO E"
                                                                  "  JOIN KORVU_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO"
                                                                  " WHERE E.CODIGO_EMPENHO = :EMPENHO"),
                                                   {{QStringLiteral("EMPENHO"), empenho}})
                              .toString();
    // A commitment that isn't found leaves grupo empty and is refused too. On the unified chart
    // the account code must therefore also exist as a commitment.
    if (grupo != u"D" && grupo != u"I")
        recusaCusto(QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !"), mtError);

    // 5. The minimum term to the due date.
    {
        TPrazoMinimoCusto p;
        const QVariantMap par = dependentes_pagar::Linha(
            QStringLiteral("/*PRG #4044*/ SELECT NVL(DIAS_MINIMO_VENCIMENTO, 0) DIAS FROM KORVU_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :LOCAL"),
            {{QStringLiteral("LOCAL"), Codigo(campoCusto(titulo, "CODIGO_EMPRESA_LOCAL"))}});
        // Tells a company without a parameter row from one whose minimum is 0 days;
        // DiasMinimoEmpresa is 0 in both cases.
        p.TemParametros = !par.isEmpty();
        p.DiasMinimoEmpresa = par.value(QStringLiteral("DIAS")).toInt();
        p.Emissao = TField::VariantToDateTime(campoCusto(titulo, "DATA_EMISSAO")).date();
        p.Vencimento = TField::VariantToDateTime(campoCusto(titulo, "DATA_VENCIMENTO")).date();
        p.Liquidado = !campoCusto(titulo, "DATA_BAIXA").isNull();
        const QVariant minimoEmpenho = TQuery::Valor(
            QStringLiteral("/*PRG #4044*/ SELECT MIN(DIAS_MINIMO_VENCIMENTO) FROM KORVU_FIN.PARAMETROS_EMPENHO"
                           " WHERE CODIGO_EMPRESA = :EMPRESA AND CODIGO_EMPENHO = :EMPENHO"),
            pe);
        // MIN gives null when the commitment has no entry. That becomes -1, which keeps a
        // configured minimum of 0 days distinct from none.
        p.DiasMinimoEmpenho = minimoEmpenho.isNull() ? -1 : minimoEmpenho.toInt();
        // The release is looked up only for a term below the minimum, and any result but 0 lets
        // the row through.
        if (PrazoAbaixoDoMinimo(p) &&
            LiberacaoVencimentoPagar(campoCusto(titulo, "NUMERO_TITULO").toString(), UsuarioBanco().trimmed().toUpper(),
                                     TField::VariantToDouble(empresa), TField::VariantToDouble(campoCusto(titulo, "CODIGO_FORNECEDOR")),
                                     p.Vencimento) == 0)
            recusaCusto(MensagemPrazoMinimo(PrazoMinimoExigido(p)), mtInformation);
    }

    // 6. The unified chart: the account of the commitment decides the cost object.
    if (dialogo && dialogo->plano_contas_unificado == 1) {
        // Comes first because the rest of the step reads the dialog's account query and
        // PossuiObjetoCusto. The step is switched on by the dialog's own flag, not by
        // planoDetalhe.
        dialogo->verifica_conta_contabil(empenho);
        const TQuery& conta = *dialogo->Q_ContaContabil;
        const QVariant objetoAtual = Codigo(campoCusto(custo, "CODIGO_OBJETO_CUSTO"));
        // The limit is 1 or more here, against more than 1 in the steps before, so a value of
        // exactly 1 is tested only now. With no account row CONTA is null, nothing matches and the
        // row is refused.
        if (dialogo->PossuiObjetoCusto() >= 1 &&
            contaCusto(QStringLiteral("/*PRG #1754*/ SELECT COUNT(*) FROM KORVU_FIS.CONTA_CONTABIL_OBJETO_CUSTO X"
                                      "  JOIN KORVU_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = X.CODIGO_OBJETO_CUSTO"
                                      " WHERE X.CODIGO_CONTA_CONTABIL = :CONTA AND X.CODIGO_OBJETO_CUSTO = :OBJETO AND NVL(O.ATIVO, 1) = 1"),
                       {{QStringLiteral("CONTA"), conta.Active() && !conta.IsEmpty()
                                                      ? conta.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).Value()
                                                      : QVariant()},
                        {QStringLiteral("OBJETO"), objetoAtual}}) == 0)
            recusaCusto(QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "), mtError);
        // A missing account row reads as 0 and clears the cost object, just as an account with
        // POSSUI_CENTRO_CUSTO at 0 does. The description is cleared with the code so that the list
        // doesn't show an object the row no longer has.
        const int centro = conta.Active() && !conta.IsEmpty() ? conta.FieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO")).AsInteger() : 0;
        if (centro == 0 && !custo.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).IsNull()) {
            custo.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).Clear();
            if (TField* d = custo.FindField(QStringLiteral("DESCRICAO_OBJETO_CUSTO")))
                d->Clear();
        }
        // The account may belong to the title's company or to one that has it as a branch in
        // FILIAL: with company 3 recorded as a branch of 1, accounts of both 3 and 1 qualify.
        if (!empenho.isNull() &&
            contaCusto(QStringLiteral("/*PRG #4044*/ SELECT COUNT(*) FROM KORVU_GER.EMPENHO E"
                                      "  JOIN KORVU_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO"
                                      "  JOIN KORVU_FIS.CONTA_CONTABIL C ON C.CONTA = E.CODIGO_EMPENHO"
                                      " WHERE E.CODIGO_EMPENHO = :EMPENHO AND NVL(E.ATIVO, 0) = 1 AND NVL(E.TIPO_EMPENHO_FINANCEIRO, 0) = 1"
                                      "   AND G.TIPO IN ('D', 'I')"
                                      "   AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN"
                                      "        (SELECT FI.CODIGO_EMPRESA FROM KORVU_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL = :EMPRESA))"
                                      "   AND KORVU_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0"),
                       pe) == 0)
            recusaCusto(QStringLiteral("Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no "
                                       "cadastro de Plano de Contas! "),
                        mtError);
    }

    // 7. A title of an incoming invoice takes the invoice's commitments and objects.
    if (CustoTravadoNotaTitulo(titulo)) {
        // On a locked title a new row is refused outright, while an existing one may still change
        // its amount, note or history if commitment and object keep their old values. A stored
        // object that step 6 has just cleared counts as a change.
        const bool nova = custo.State() == dsInsert;
        const TField& e = custo.FieldByName(QStringLiteral("CODIGO_EMPENHO"));
        const TField& o = custo.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"));
        const auto mudou = [](const TField& f) { return f.AsString() != TField::VariantToString(f.OldValue(), f.DataType); };
        if (nova || mudou(e) || mudou(o))
            recusaCusto(MensagemCustoTravadoPelaNota(), mtError);
    }

    // The rows together never charge more than the title's value.
    {
        // The row about to be posted is in this sum with its new amount. For a title of 1000
        // holding 600 and 300, changing the 300 to 450 sends 1050 to RecusaExcessoRateio.
        Currency total;
        for (Currency v : ValoresCusto(custo))
            total += v;
        const QString excesso = RecusaExcessoRateio(valorTituloCusto(titulo), total);
        if (!excesso.isEmpty())
            recusaCusto(excesso, mtError);
    }

    // 8. The accounting history by its code.
    if (TField* codigoHistorico = custo.FindField(QStringLiteral("CODIGO_HISTORICO"))) {
        // ID_HISTORICO is what gets stored; the code only serves to find it. A blank code clears
        // the id, and a code that matches no history isn't refused.
        const QVariant id = codigoHistorico->IsNull()
                                ? QVariant()
                                : TQuery::Valor(QStringLiteral("/*PRG #4044*/ SELECT ID_HISTORICO FROM KORVU_FIS.HISTORICO"
                                                                          " WHERE CODIGO_HISTORICO = :CODIGO"),
                                                           {{QStringLiteral("CODIGO"), Codigo(codigoHistorico->Value())}});
        custo.FieldByName(QStringLiteral("ID_HISTORICO")).SetValue(id);
    }
}

// Only the invoice lock is tested. The remaining rows may then fall short of the title's value,
// which is a matter for ConfereRateioTitulo.
void VerificaExclusaoCusto(TDataSet& titulo)
{
    if (CustoTravadoNotaTitulo(titulo))
        recusaCusto(MensagemCustoTravadoPelaNota(), mtError);
}

// Hands the message back instead of showing it, so the caller decides whether to stop. A title of
// 0 or a false ativaOuDesativa ends before any query. The sum takes in a row still being typed.
QString ConfereRateioTitulo(TDataSet& titulo, const TDataSet& custo, bool ativaOuDesativa)
{
    const Currency valor = valorTituloCusto(titulo);
    if (!ativaOuDesativa || valor.IsZero())
        return QString();
    const QVariant obrigatorio = TQuery::Valor(
        QStringLiteral("/*PRG #4044*/ SELECT NVL(OBRIGATORIO_RATEIO_CUSTO_PAGAR, 0) FROM KORVU_FIN.ESPECIE_TITULO"
                       " WHERE SEQUENCIAL_ESPECIE_TITULO = :ESPECIE"),
        {{QStringLiteral("ESPECIE"), Codigo(campoCusto(titulo, "SEQUENCIAL_ESPECIE_TITULO"))}});
    Currency total;
    for (Currency v : ValoresCusto(custo))
        total += v;
    return RecusaRateio(ativaOuDesativa, obrigatorio.toInt() == 1, valor, total);
}
