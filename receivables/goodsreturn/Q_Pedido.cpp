// The return order record: its statement and update object, the defaults of a new order and the
// checks of every post.
#include "receivables/goodsreturn/Q_Pedido.h"

#include "platform/core/Exception.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"
#include "platform/data/TParams.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "receivables/goodsreturn/ContextoDevolucao.h"
#include "shared/U_KORVU.h"

#include <QDate>
#include <QVariantMap>

namespace Pedido {

namespace {

// The literals carry Portuguese accents, so they are decoded as UTF-8; the field name helpers
// below use Latin-1 because those names are plain ASCII.
QString s(const char* texto) { return QString::fromUtf8(texto); }

// Existence is judged by a non-null first value. The statements passed here therefore select the
// constant 1; selecting a nullable column could make an existing row look missing.
bool pedidoExiste(const QString& sql, const TQuery::TValores& parametros) { return !TQuery::Valor(sql, parametros).isNull(); }

QVariant campo(TDataSet& q, const char* nome) { return q.FieldByName(QString::fromLatin1(nome)).Value(); }
// A null field reads as 0, which is why the checks below compare with 0 to find a region or team
// that was not filled in.
double numero(TDataSet& q, const char* nome) { return q.FieldByName(QString::fromLatin1(nome)).AsFloat(); }
// An empty QVariant clears the field to null; the team and section steps of VerificaPedido rely on
// this.
void define(TDataSet& q, const char* nome, const QVariant& valor) { q.FieldByName(QString::fromLatin1(nome)).SetValue(valor); }

// Abort leaves by exception, so no caller needs a return after a refusal, and the code after a
// failed check can take the condition as met.
[[noreturn]] void recusa(const QString& mensagem, TMsgDlgType tipo)
{
    MessageDlg(mensagem, tipo, TMsgDlgButtons{mbOK});
    Abort();
}

QString entreAspas(const QString& usuario) { return QStringLiteral("\"") + usuario + QStringLiteral("\""); }

}  // namespace

void Executa(const QString& sql, const QVariantMap& parametros)
{
    // QVariantMap iterates in key order, not in the order the caller filled it, so each value
    // travels together with its parameter name.
    TQuery::TValores valores;
    for (auto it = parametros.constBegin(); it != parametros.constEnd(); ++it)
        valores.append({it.key(), it.value()});
    TQuery::Executa(sql, valores);
}

QStringList SQL()
{
    // The lookups are left joins, so an order with no team, section or region still comes back
    // with those descriptions null. The minimum order value is a MAX subquery rather than a join,
    // so several matching rows cannot multiply the order; without a match it is 0. The outer
    // filter drops cancelled orders: SITUACAO 'C' gives no row, while a null one counts as 'A' and
    // is kept. P.* must stay, because the update statement takes columns such as COMISSAO and
    // VALOR_FRETE from it.
    return {s("SELECT * FROM ("),
            s(" SELECT /* PRG #5123 */ P.*, TRUNC(P.DATA_EMISSAO) EMISSAO, RV.DESCRICAO REGIAO_VENDA,"),
            s("        C.ID_ENTIDADE CODIGO_ENTIDADE_CLIENTE, C.CGC CGC_CLIENTE, C.NOME_FANTAZIA NOME_FANTASIA_CLIENTE,"),
            s("        C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, C.SEQUENCIAL_SITUACAO_CLIENTE, SC.DESCRICAO DESCRICAO_SITUACAO_CLIENTE,"),
            s("        C.SEQUENCIAL_TABELA_PRECO TABELA_CLIENTE, TP.NUMERO_TABELA, TP.DESCRICAO DESCRICAO_TABELA_PRECO,"),
            s("        CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO DESCRICAO_CONDICAO_PAGAMENTO,"),
            s("        R.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE, R.NOME NOME_FANTASIA_REPRESENTANTE, R.ID_ENTIDADE CODIGO_ENTIDADE_REPRESENTANTE,"),
            s("        EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, CAT.DESCRICAO DESCRICAO_CATEGORIA,"),
            s("        NVL((SELECT MAX(ECR.PEDIDO_MINIMO) FROM KORVU_FIN.ESPECIE_COBRANCA_REPRES ECR"),
            s("              WHERE ECR.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE"),
            s("                AND ECR.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA), 0) PEDIDO_MINIMO,"),
            s("        E.RAZAO_SOCIAL, SEC.DESCRICAO DESCRICAO_SECAO_COMERCIAL, R.PERCENTUAL_LIMITE_PEDIDO,"),
            s("        EV.CODIGO_EQUIPE_VENDA, EV.DESCRICAO DESCRICAO_EQUIPE_VENDA"),
            s("   FROM KORVU_VEN.PEDIDO P"),
            s("   LEFT JOIN KORVU_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"),
            s("   LEFT JOIN KORVU_FIN.SITUACAO_CLIENTE SC ON SC.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE"),
            s("   LEFT JOIN KORVU_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE"),
            s("   LEFT JOIN KORVU_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = P.SEQUENCIAL_TABELA_PRECO"),
            s("   LEFT JOIN KORVU_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO"),
            s("   LEFT JOIN KORVU_VEN.CATEGORIA_PEDIDO CAT ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO"),
            s("   LEFT JOIN KORVU_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA"),
            s("   LEFT JOIN KORVU_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = P.SEQUENCIAL_REGIAO_VENDA"),
            s("   LEFT JOIN KORVU_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA"),
            s("   LEFT JOIN KORVU_VEN.SECAO_COMERCIAL SEC ON SEC.ID_SECAO_COMERCIAL = P.ID_SECAO_COMERCIAL"),
            s("   LEFT JOIN KORVU_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = P.ID_EQUIPE_VENDA"),
            s("  WHERE P.SEQUENCIAL_PEDIDO > 0 AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
            s(") WHERE NVL(SITUACAO, 'A') <> 'C'")};
}

QStringList InsertSQL()
{
    // Writes columns of PEDIDO alone; the descriptions joined in by SQL() exist for display. Blank
    // discounts are stored as 0 and a blank customer order number as 'S/N'. Parameter names must
    // match the field names of the record, since the update object fills them from the row.
    return {s("INSERT INTO KORVU_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, DATA_EMISSAO,"),
            s("  SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO,"),
            s("  CODIGO_REPRESENTANTE, DATA_CHEGADA, DESCONTO_PROMOCIONAL, DESCONTO_CONCEDIDO, DESCONTO_DUPLICATA,"),
            s("  DESCONTO_ESPECIAL, PEDIDO_CLIENTE, OBSERVACAO, OBSERVACAO_NOTA, USUARIO_DIGITACAO, FORMA_PEDIDO,"),
            s("  ID_ESPECIE_COBRANCA, SITUACAO, MERCADO, ORDEM_CARREGAMENTO, SEQUENCIAL_REGIAO_VENDA, DATA_CANCELAMENTO,"),
            s("  DATA_ENTREGA, ID_SECAO_COMERCIAL, ID_EQUIPE_VENDA)"),
            s("VALUES (:SEQUENCIAL_PEDIDO, :NUMERO_PEDIDO, :CODIGO_EMPRESA, :DATA_EMISSAO,"),
            s("  :SEQUENCIAL_CATEGORIA_PEDIDO, :CODIGO_CLIENTE, :SEQUENCIAL_TABELA_PRECO, :SEQUENCIAL_CONDICAO_PAGAMENTO,"),
            s("  :CODIGO_REPRESENTANTE, :DATA_CHEGADA, NVL(:DESCONTO_PROMOCIONAL, 0), NVL(:DESCONTO_CONCEDIDO, 0),"),
            s("  NVL(:DESCONTO_DUPLICATA, 0), NVL(:DESCONTO_ESPECIAL, 0), NVL(:PEDIDO_CLIENTE, 'S/N'), :OBSERVACAO,"),
            s("  :OBSERVACAO_NOTA, :USUARIO_DIGITACAO, :FORMA_PEDIDO, :ID_ESPECIE_COBRANCA, :SITUACAO, :MERCADO,"),
            s("  :ORDEM_CARREGAMENTO, :SEQUENCIAL_REGIAO_VENDA, :DATA_CANCELAMENTO, :DATA_ENTREGA, :ID_SECAO_COMERCIAL,"),
            s("  :ID_EQUIPE_VENDA)")};
}

QStringList ModifySQL()
{
    // The order's number, company, situation and loading order are absent, so changing those
    // fields in an existing record does not reach the database. The OLD_ prefix asks for the value
    // the row had when it was read, so the right order is found even if the key field was changed
    // in memory.
    return {s("UPDATE KORVU_VEN.PEDIDO SET DATA_EMISSAO = :DATA_EMISSAO, SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO,"),
            s("  CODIGO_CLIENTE = :CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO,"),
            s("  SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE,"),
            s("  COMISSAO = NVL(:COMISSAO, 0), DATA_CHEGADA = :DATA_CHEGADA, SEQUENCIAL_COTA = :SEQUENCIAL_COTA,"),
            s("  SEQUENCIAL_REDESPACHO = :SEQUENCIAL_REDESPACHO, DESCONTO_PROMOCIONAL = NVL(:DESCONTO_PROMOCIONAL, 0),"),
            s("  DESCONTO_CONCEDIDO = NVL(:DESCONTO_CONCEDIDO, 0), DESCONTO_DUPLICATA = NVL(:DESCONTO_DUPLICATA, 0),"),
            s("  DESCONTO_ESPECIAL = NVL(:DESCONTO_ESPECIAL, 0), PEDIDO_CLIENTE = NVL(:PEDIDO_CLIENTE, 'S/N'),"),
            s("  PREFERENCIA_FATURAMENTO = :PREFERENCIA_FATURAMENTO, MERCADO = NVL(:MERCADO, 'I'), OBSERVACAO = :OBSERVACAO,"),
            s("  OBSERVACAO_NOTA = :OBSERVACAO_NOTA, VALOR_FRETE = :VALOR_FRETE, CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO,"),
            s("  CODIGO_NATUREZA_REMESSA = :CODIGO_NATUREZA_REMESSA, USUARIO_DIGITACAO = :USUARIO_DIGITACAO,"),
            s("  FORMA_PEDIDO = :FORMA_PEDIDO, ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA,"),
            s("  SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA, DATA_CANCELAMENTO = :DATA_CANCELAMENTO,"),
            s("  DATA_ENTREGA = :DATA_ENTREGA, ID_SECAO_COMERCIAL = :ID_SECAO_COMERCIAL, ID_EQUIPE_VENDA = :ID_EQUIPE_VENDA"),
            s(" WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO")};
}

// Removes the order row alone. An occurrence row written by NovoPedido stays; DescartaPedido is
// the routine that removes both.
QStringList DeleteSQL() { return {s("DELETE FROM KORVU_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO")}; }

void Prepara(TQuery& Q_Pedido, TUpdateSQL& UPD_Pedido)
{
    // The record is closed first because its statement and field definitions are about to be
    // replaced.
    Q_Pedido.Close();
    Q_Pedido.SetSQL(SQL());
    UPD_Pedido.InsertSQL = InsertSQL();
    UPD_Pedido.ModifySQL = ModifySQL();
    UPD_Pedido.DeleteSQL = DeleteSQL();
    // The joined select cannot be written back on its own, so inserts, changes and deletions go
    // through the three statements above.
    Q_Pedido.UpdateObject = &UPD_Pedido;
    // Posts stay in memory until the updates are applied, so a post that passes VerificaPedido has
    // not yet written the order.
    Q_Pedido.CachedUpdates = true;
    // Codes and keys are declared as whole numbers. The list mixes columns of PEDIDO with joined
    // ones such as NUMERO_TABELA and CODIGO_EQUIPE_VENDA, which are the codes VerificaPedido turns
    // into keys.
    for (const char* c : {"SEQUENCIAL_PEDIDO", "NUMERO_PEDIDO", "CODIGO_EMPRESA", "CODIGO_CLIENTE", "CODIGO_REPRESENTANTE",
                          "SEQUENCIAL_CATEGORIA_PEDIDO", "SEQUENCIAL_TABELA_PRECO", "SEQUENCIAL_CONDICAO_PAGAMENTO",
                          "ID_ESPECIE_COBRANCA", "SEQUENCIAL_REGIAO_VENDA", "ID_SECAO_COMERCIAL", "ID_EQUIPE_VENDA",
                          "NUMERO_TABELA", "CODIGO_CONDICAO_PAGAMENTO", "CODIGO_EQUIPE_VENDA", "ORDEM_CARREGAMENTO"})
        Q_Pedido.DefineField(QString::fromLatin1(c), ftInteger);
    // The display format affects what is shown, not the value held: 1234.5 is displayed with a
    // thousands separator and two decimals.
    for (const char* c : {"DESCONTO_PROMOCIONAL", "DESCONTO_CONCEDIDO", "DESCONTO_DUPLICATA", "DESCONTO_ESPECIAL", "PEDIDO_MINIMO"})
        Q_Pedido.DefineField(QString::fromLatin1(c), ftCurrency).DisplayFormat = QStringLiteral(",0.00");
    for (const char* c : {"DATA_EMISSAO", "DATA_CHEGADA", "DATA_ENTREGA", "DATA_CANCELAMENTO", "EMISSAO"})
        Q_Pedido.DefineField(QString::fromLatin1(c), ftDate).DisplayFormat = QStringLiteral("dd/mm/yyyy");
}

QString SequenciaPedido(double codigoEmpresa)
{
    // The sequence may differ by company. A missing parameter row, a null column and a name of
    // spaces all end as an empty string here, so one test below covers the three.
    const QString nome = TQuery::Valor(s("SELECT SQ_PEDIDO FROM KORVU_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
                                     {{s("EMPRESA"), codigoEmpresa}})
                             .toString()
                             .trimmed();
    if (nome.isEmpty())
        return s("Korvu_Ven.SQ_Pedido");
    // The name is read from a table and goes into the statement's text.
    try {
        // An identifier cannot be bound as a parameter, so it has to be checked before it is
        // joined to the statement.
        VerificaIdentificador(nome);
    } catch (const Exception&) {
        // The check's own error is replaced by one that tells the user which company and which
        // field to correct. The company is formatted with no decimals, so 12 appears as "12".
        throw Exception(s("A sequência de pedidos \"%1\" dos parâmetros de vendas da empresa %2 não é um nome válido."
                          " Corrija o campo SQ_PEDIDO dos parâmetros de vendas.")
                            .arg(nome)
                            .arg(codigoEmpresa, 0, 'f', 0));
    }
    return nome;
}

// Runs from the record's OnNewRecord, set up by the context, which keeps the returned key as the
// order of this return. It fills the record in memory; the row of PEDIDO itself is written later
// through the update object.
double NovoPedido(TDataSet& q, double codigoEmpresa)
{
    const double chave = ProximoSequencial(SequenciaPedido(codigoEmpresa));
    const QString usuario = UsuarioBanco();
    // The date comes from the server, so a workstation with a wrong clock does not date the order,
    // and the time of day is cut off.
    const QDate hoje = DataServidor().date();
    define(q, "SEQUENCIAL_PEDIDO", chave);
    define(q, "CODIGO_EMPRESA", codigoEmpresa);
    define(q, "USUARIO_DIGITACAO", usuario);
    define(q, "MERCADO", s("I"));
    define(q, "SITUACAO", s("A"));
    define(q, "DATA_CHEGADA", hoje);
    define(q, "DATA_EMISSAO", hoje);
    define(q, "PERCENTUAL_FATURAMENTO", 0);
    define(q, "PERCENTUAL_RECEBIMENTO", 0);
    // The order number is the key written as text. The explicit format matters: by default
    // QString::number keeps six significant digits, and key 1234567 would become "1.23457e+06"
    // instead of "1234567".
    define(q, "NUMERO_PEDIDO", QString::number(chave, 'f', 0));
    define(q, "ORDEM_CARREGAMENTO", 0);
    // With numbering control on, a history row is inserted at once, before the order has been
    // posted. An order given up afterwards therefore leaves this row behind unless DescartaPedido
    // removes it. An absent setting reads as 0 and skips the insert.
    if (LeConfiguracao(s("CONTROLA_NUMERACAO_PEDIDO")).toInt() == 1) {
        TQuery ocorrencia;
        ocorrencia.SetSQLText(s("INSERT INTO KORVU_VEN.OCORRENCIA_PEDIDO (ID_OCORRENCIA_PEDIDO, SEQUENCIAL_PEDIDO, CODIGO_EMPRESA,"
                                " DATA_ULT_ALTERACAO, DATA_PEDIDO, STATUS_PEDIDO, USUARIO_ULT_ALT_PEDIDO, STATUS_FATURAMENTO)"
                                " VALUES (KORVU_VEN.SQ_OCORRENCIA_PEDIDO.NEXTVAL, :PEDIDO, :EMPRESA, SYSDATE, SYSDATE, 0, :USUARIO, 0)"));
        ocorrencia.ParamByName(s("PEDIDO")).Value = chave;
        ocorrencia.ParamByName(s("EMPRESA")).Value = codigoEmpresa;
        ocorrencia.ParamByName(s("USUARIO")).Value = usuario;
        ocorrencia.ExecSQL();
    }
    return chave;
}

// Runs the numbered steps in order and leaves by Abort at the first one that fails, which stops
// the post. The steps also fill the record: typed codes are turned into the keys that are stored,
// and some fields are completed or cleared. Changes made by earlier steps remain in the record
// after a refusal, so correcting the input and posting again must produce the same values, as each
// step computes them afresh.
void VerificaPedido(TDataSet& q, const TEstadoDigitacao& estado)
{
    // Customer, representative and company are read once, since no step changes them; the fields
    // that steps do fill, such as the region, are read where they are needed.
    const QVariant cliente = campo(q, "CODIGO_CLIENTE");
    const QVariant representante = campo(q, "CODIGO_REPRESENTANTE");
    const QVariant empresa = campo(q, "CODIGO_EMPRESA");
    const QString usuario = UsuarioBanco();

    // 1. The order form is the representative's.
    define(q, "FORMA_PEDIDO", TQuery::Valor(s("SELECT VENDA_PADRAO FROM KORVU_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :R"),
                                          {{s("R"), representante}}));

    // 2. Another order of the customer today (asked on insertion only).
    if (q.State() == dsInsert
        && pedidoExiste(s("SELECT 1 FROM KORVU_VEN.PEDIDO WHERE CODIGO_CLIENTE = :C AND TRUNC(DATA_EMISSAO) = TRUNC(SYSDATE)"
                          " AND SEQUENCIAL_PEDIDO <> :P"),
                        {{s("C"), cliente}, {s("P"), campo(q, "SEQUENCIAL_PEDIDO")}})
        && MessageDlg(s("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?"), mtConfirmation,
                      mbYes | mbNo) != mrYes)
        Abort();

    // 3. Blocked customer: the latest entry of its history holds.
    if (TQuery::Valor(s("SELECT TIPO FROM KORVU_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = :C"
                      " ORDER BY DATA DESC"),
                    {{s("C"), cliente}})
            .toString()
        == s("B"))
        recusa(s("Não é possível realizar esta operação com um Cliente Bloqueado!"), mtError);

    // 4. The customer is the representative's.
    const TQuery::TValores clienteRepresentante{{s("C"), cliente}, {s("R"), representante}};
    // No row for the pair means refusal. The same pair of values is used again in step 12.
    if (!pedidoExiste(s("SELECT 1 FROM KORVU_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = :C AND CODIGO_REPRESENTANTE = :R"),
                      clienteRepresentante))
        recusa(s("Esse Cliente não é desse Representante!"), mtError);

    // 5. Sales region, the customer's when the order has none.
    if (numero(q, "SEQUENCIAL_REGIAO_VENDA") == 0) {
        // A region already on the order is kept; the customer's is a fallback.
        const QVariant regiao = TQuery::Valor(s("SELECT SEQUENCIAL_REGIAO_VENDA FROM KORVU_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C"),
                                            {{s("C"), cliente}});
        // A null and a 0 are both treated as no region, so past this step the order has a region
        // other than 0.
        if (regiao.isNull() || regiao.toDouble() == 0)
            recusa(s(" Este cliente não tem uma região de venda cadastrada.\n"
                     " Cadastre uma região para o cliente ou informe uma região \n"
                     " na tela de seleção de pedidos."),
                   mtInformation);
        // Has to precede step 11, which reads the region back from the record to check the
        // representative against it.
        define(q, "SEQUENCIAL_REGIAO_VENDA", regiao);
    }

    // 6. Sales team: one of the user's, with entry by teams.
    if (estado.FiltroDigitacao != s("E")) {
        // With any entry mode other than "E", a team already on the order is cleared, so the
        // stored order carries no team.
        define(q, "ID_EQUIPE_VENDA", QVariant());
    } else {
        // The user's teams do not decide the order's: the message, the focus on the team, no post.
        const auto recusaEquipe = [&](const QString& mensagem) {
            // Unlike recusa, this can move the focus to the team field, and it must do so before
            // Abort leaves the routine. It serves the two cases the user can settle by typing
            // another team.
            MessageDlg(s("O usuário ") + entreAspas(usuario) + mensagem, mtInformation, TMsgDlgButtons{mbOK});
            if (estado.FocaEquipeVenda)
                estado.FocaEquipeVenda();
            Abort();
        };
        const double codigoEquipe = numero(q, "CODIGO_EQUIPE_VENDA");
        // A typed team code is looked up together with the user. An unknown code and a team the
        // user does not belong to both give no row, hence the single message that names the two
        // possibilities.
        if (codigoEquipe != 0) {
            TQuery equipe;
            equipe.SetSQLText(s("SELECT EV.ID_EQUIPE_VENDA, EV.DESCRICAO FROM KORVU_VEN.EQUIPE_VENDA EV"
                                " JOIN KORVU_VEN.EQUIPE_VENDA_USUARIO EU ON EU.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA"
                                " WHERE EV.CODIGO_EQUIPE_VENDA = :CODIGO AND EU.USERNAME = :USUARIO"));
            equipe.ParamByName(s("CODIGO")).Value = codigoEquipe;
            equipe.ParamByName(s("USUARIO")).Value = usuario;
            equipe.Open();
            if (equipe.Eof())
                recusaEquipe(s(" não possui permissão de cadastro de pedidos\n"
                               "na Equipe de Venda informada ou a equipe de venda não existe.\n\n"
                               "Informe uma Equipe de Venda válida!"));
            // The user types the code, but the insert and update statements store the key, so the
            // key found has to be placed in the record; the description keeps the display in step.
            define(q, "ID_EQUIPE_VENDA", equipe.FieldByName(s("ID_EQUIPE_VENDA")).Value());
            define(q, "DESCRICAO_EQUIPE_VENDA", equipe.FieldByName(s("DESCRICAO")).Value());
        } else {
            // Without a code, the user's own teams decide. With none the order is refused, with
            // exactly one that team is taken, and with two or more the user must choose.
            TQuery equipes;
            equipes.SetSQLText(s("SELECT EV.ID_EQUIPE_VENDA, EV.CODIGO_EQUIPE_VENDA, EV.DESCRICAO FROM KORVU_VEN.EQUIPE_VENDA EV"
                                 " JOIN KORVU_VEN.EQUIPE_VENDA_USUARIO EU ON EU.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA"
                                 " WHERE EU.USERNAME = :USUARIO ORDER BY EV.CODIGO_EQUIPE_VENDA"));
            equipes.ParamByName(s("USUARIO")).Value = usuario;
            equipes.Open();
            const int quantas = equipes.RecordCount();
            // This refusal does not move the focus, because no team typed there could pass while
            // the user belongs to none.
            if (quantas == 0)
                recusa(s("O usuário ") + entreAspas(usuario) + s(" não possui permissão de cadastro de pedidos\n"
                                                                 "em nenhuma Equipe de Venda. Complemente o cadastro de Equipe de Vendas por usuários."),
                       mtInformation);
            if (quantas > 1)
                recusaEquipe(s(" possui permissão de cadastro de pedidos \n"
                               "em várias Equipes de Vendas. Informe a Equipe de Vendas para continuar."));
            // Exactly one row is left at this point, and it is the current one after Open, so its
            // values can be read directly.
            define(q, "ID_EQUIPE_VENDA", equipes.FieldByName(s("ID_EQUIPE_VENDA")).Value());
            define(q, "CODIGO_EQUIPE_VENDA", equipes.FieldByName(s("CODIGO_EQUIPE_VENDA")).Value());
            define(q, "DESCRICAO_EQUIPE_VENDA", equipes.FieldByName(s("DESCRICAO")).Value());
        }
    }

    // 7. Category: linked to the representative, the customer or either, and allowed for the company.
    const int filtro = TQuery::Valor(s("SELECT /*PRG# 0263*/ FILTRO_CATEGORIA_PEDIDO FROM KORVU_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E"),
                                   {{s("E"), empresa}})
                           .toInt();
    // 0 requires a link to the representative, 1 a link to the customer, and 2 or 3 either of
    // them. Any other value, such as 4, skips the whole step, including the company permission. A
    // null or missing parameter reads as 0 and so asks for the representative's link.
    if (filtro >= 0 && filtro <= 3) {
        // This fragment and the next one refer to the alias CAT, so they can be used only inside a
        // statement that names CATEGORIA_PEDIDO that way.
        const QString porRepresentante =
            s("EXISTS (SELECT 1 FROM KORVU_VEN.CATEGORIA_PEDIDO_REPRESENTANTE X WHERE X.SEQUENCIAL_CATEGORIA_PEDIDO = CAT.SEQUENCIAL_CATEGORIA_PEDIDO"
              " AND X.CODIGO_REPRESENTANTE = :R)");
        const QString porCliente =
            s("EXISTS (SELECT 1 FROM KORVU_VEN.CATEGORIA_PEDIDO_CLIENTE X WHERE X.SEQUENCIAL_CATEGORIA_PEDIDO = CAT.SEQUENCIAL_CATEGORIA_PEDIDO"
              " AND X.CODIGO_CLIENTE = :C)");
        // The parentheses around the alternative are needed because more conditions are joined
        // with AND, which binds tighter than OR. Without them a category linked to the
        // representative would pass with no company check, and the customer's branch would not be
        // tied to the order's category.
        const QString vinculo = filtro == 0 ? porRepresentante
                                : filtro == 1 ? porCliente
                                              : QStringLiteral("(") + porRepresentante + s(" OR ") + porCliente + QStringLiteral(")");
        // PERMISSAO_EMPRESA null or 0 opens the category to every company. With 1 the order's
        // company must be listed in CATEGORIA_PEDIDO_EMPRESA. Any other value satisfies neither
        // branch, so the category is refused.
        const bool valida = pedidoExiste(
            s("SELECT 1 FROM KORVU_VEN.CATEGORIA_PEDIDO CAT WHERE CAT.SEQUENCIAL_CATEGORIA_PEDIDO = :CAT AND ") + vinculo
                + s(" AND (NVL(CAT.PERMISSAO_EMPRESA, 0) = 0 OR (CAT.PERMISSAO_EMPRESA = 1 AND EXISTS (SELECT 1 FROM"
                    " KORVU_VEN.CATEGORIA_PEDIDO_EMPRESA CE WHERE CE.SEQUENCIAL_CATEGORIA_PEDIDO = CAT.SEQUENCIAL_CATEGORIA_PEDIDO"
                    " AND CE.CODIGO_EMPRESA = :E)))"),
            {{s("CAT"), campo(q, "SEQUENCIAL_CATEGORIA_PEDIDO")}, {s("R"), representante}, {s("C"), cliente}, {s("E"), empresa}});
        if (!valida)
            recusa(filtro == 0   ? s("Esta não é uma Categoria válida para o Agente, ou não permitida para a Empresa do Pedido!")
                   : filtro == 1 ? s("Esta não é uma Categoria válida para o Cliente, ou não permitida para a Empresa do Pedido!!")
                                 : s("Esta não é uma Categoria válida para o Agente/Cliente, ou não permitida para a Empresa do Pedido!!"),
                   mtInformation);
    }

    // 8. Price table by its number (the company's own with decentralized tables), the representative's.
    const bool descentralizada =
        TQuery::Valor(s("SELECT TABELA_PRECO_DESCENTRALIZADA FROM KORVU_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E"), {{s("E"), empresa}})
            .toInt()
        == 1;
    // With decentralized tables the number is searched within the order's company; otherwise the
    // number alone identifies the table. The text and the :E parameter are added under the same
    // condition, so the two stay in agreement.
    const QString daEmpresa = descentralizada ? s(" AND CODIGO_EMPRESA = :E") : QString();
    TQuery::TValores tabela{{s("N"), campo(q, "NUMERO_TABELA")}};
    if (descentralizada)
        tabela.append({s("E"), empresa});
    const QVariant sequencialTabela =
        TQuery::Valor(s("SELECT SEQUENCIAL_TABELA_PRECO FROM KORVU_VEN.TABELA_PRECO WHERE NUMERO_TABELA = :N") + daEmpresa, tabela);
    // The key is derived anew from the typed number at each post and replaces the one held before.
    // A number that matches no table leaves the key null.
    define(q, "SEQUENCIAL_TABELA_PRECO", sequencialTabela);
    // The representative's right to the table is checked when the caller reports the price table
    // as enabled and the record is being edited or inserted.
    if (estado.TabelaPrecoHabilitada && (q.State() == dsEdit || q.State() == dsInsert)) {
        TQuery::TValores parametros{{s("T"), sequencialTabela}, {s("R"), representante}};
        if (descentralizada)
            parametros.append({s("E"), empresa});
        // The price table is joined in so that the company condition can be added. A null key from
        // the lookup above equals no row in SQL, so an unknown table number is refused here with
        // the same message.
        if (!pedidoExiste(s("SELECT 1 FROM KORVU_VEN.TABELA_PRECO_REPRESENTANTE X JOIN KORVU_VEN.TABELA_PRECO TP"
                            " ON TP.SEQUENCIAL_TABELA_PRECO = X.SEQUENCIAL_TABELA_PRECO"
                            " WHERE X.SEQUENCIAL_TABELA_PRECO = :T AND X.CODIGO_REPRESENTANTE = :R")
                              + (descentralizada ? s(" AND TP.CODIGO_EMPRESA = :E") : QString()),
                          parametros))
            recusa(s("Essa Tabela de Preço não pertence a este Representante!"), mtError);
    }

    // 9. Payment condition by its code, allowed for the customer's situation.
    const QVariant sequencialCondicao =
        TQuery::Valor(s("SELECT SEQUENCIAL_CONDICAO_PAGAMENTO FROM KORVU_VEN.CONDICAO_PAGAMENTO WHERE CODIGO_CONDICAO_PAGAMENTO = :N"),
                    {{s("N"), campo(q, "CODIGO_CONDICAO_PAGAMENTO")}});
    // As with the price table, the stored key follows the typed code. An unknown code gives null,
    // which matches nothing in the next query, and the order is refused as not authorized.
    define(q, "SEQUENCIAL_CONDICAO_PAGAMENTO", sequencialCondicao);
    // Permission hangs on the customer's situation, not on the customer: the customer leads to its
    // situation, and that situation must list the condition. Moving a customer to another
    // situation can therefore change which conditions its orders accept.
    if (!pedidoExiste(s("SELECT 1 FROM KORVU_FIN.CONDICAO_SITUACAO CS JOIN KORVU_FIN.CLIENTE C"
                        " ON C.SEQUENCIAL_SITUACAO_CLIENTE = CS.SEQUENCIAL_SITUACAO_CLIENTE"
                        " WHERE C.CODIGO_CLIENTE = :C AND CS.SEQUENCIAL_CONDICAO_PAGAMENTO = :P"),
                      {{s("C"), cliente}, {s("P"), sequencialCondicao}}))
        recusa(s("Esta Condição de Pagamento não é autorizada para este Cliente!"), mtError);

    // 10. Charge species: the customer's own, or else the representative's.
    const QVariant especie = campo(q, "ID_ESPECIE_COBRANCA");
    // One of the two tables decides, never both: when the flag is set, a species allowed to the
    // representative but not to the customer is refused, and without it the customer's list is not
    // consulted.
    if (estado.EspeciePagamentoCliente) {
        if (!pedidoExiste(s("SELECT 1 FROM KORVU_FIN.ESPECIE_COBRANCA_CLIENTE WHERE ID_ESPECIE_COBRANCA = :S AND CODIGO_CLIENTE = :C"),
                          {{s("S"), especie}, {s("C"), cliente}}))
            recusa(s("Essa Espécie de Pagamento não é autorizada para este Cliente!"), mtError);
    } else if (!pedidoExiste(s("SELECT 1 FROM KORVU_FIN.ESPECIE_COBRANCA_REPRES WHERE ID_ESPECIE_COBRANCA = :S AND CODIGO_REPRESENTANTE = :R"),
                             {{s("S"), especie}, {s("R"), representante}})) {
        recusa(s("Essa Espécie de Pagamento não é desse Representante!"), mtError);
    }

    // 11. With entry by regions, the representative serves the order's region (one of the user's,
    // unless the user sees every order).
    if (estado.FiltroDigitacao == s("R")) {
        // The region read here is the one left by step 5, so an order typed without a region is
        // checked against the customer's.
        QString sql = s("SELECT 1 FROM KORVU_FIN.REGIAO_REPRESENTANTE RR JOIN KORVU_FIN.REGIAO_VENDA RV"
                        " ON RV.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA"
                        " WHERE RR.CODIGO_REPRESENTANTE = :R AND RR.SEQUENCIAL_REGIAO_VENDA = :G");
        TQuery::TValores parametros{{s("R"), representante}, {s("G"), campo(q, "SEQUENCIAL_REGIAO_VENDA")}};
        // At 0 the region must also be one of the user's. Any other value leaves the statement
        // without the :U condition, and so its parameter is added only inside this branch.
        if (estado.VisualizarPedidos == 0) {
            sql += s(" AND EXISTS (SELECT 1 FROM KORVU_FIN.REGIAO_USUARIO RU WHERE RU.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA"
                     " AND RU.USUARIO = :U)");
            parametros.append({s("U"), usuario});
        }
        // One message covers both causes: a representative who does not serve the region, and a
        // region that is not the user's.
        if (!pedidoExiste(sql, parametros))
            recusa(s("Este não é um agente válido! "), mtInformation);
    }

    // 12. The customer belongs to the representative.
    if (!pedidoExiste(s("SELECT 1 FROM KORVU_FIN.CLIENTE C JOIN KORVU_FIN.CLIENTE_REPRESENTANTE CR ON CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE"
                        " WHERE C.CODIGO_CLIENTE = :C AND CR.CODIGO_REPRESENTANTE = :R"),
                      clienteRepresentante))
        recusa(s("Este Cliente não pertence ao Agente informado! "), mtInformation);

    // 13. The order is handed on to the return (each order once, however often it is posted).
    if (estado.Contexto)
        estado.Contexto->RegistraPedido(numero(q, "SEQUENCIAL_PEDIDO"));
    else
        InsereClausulaIn(0, campo(q, "SEQUENCIAL_PEDIDO"));

    // 14. Commercial section: one of the customer's, cleared when the customer has none.
    const QVariant secao = campo(q, "ID_SECAO_COMERCIAL");
    // Asked first because a customer without sections is not an error: the order's section is then
    // cleared instead of refused.
    const bool clienteTemSecoes =
        pedidoExiste(s("SELECT 1 FROM KORVU_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = :C"), {{s("C"), cliente}});
    // A section is checked only when the customer has sections and the order names one. A customer
    // with sections and an order without one passes, since the other branch just writes null over
    // null.
    if (clienteTemSecoes && !secao.isNull()) {
        // The section must be linked to this very customer; one that exists for other customers is
        // refused.
        if (!pedidoExiste(s("SELECT 1 FROM KORVU_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = :C AND ID_SECAO_COMERCIAL = :S"),
                          {{s("C"), cliente}, {s("S"), secao}}))
            recusa(s("Seção inválida para o cliente informado !"), mtError);
    } else {
        define(q, "ID_SECAO_COMERCIAL", QVariant());
    }
}

void DescartaPedido(double sequencialPedido)
{
    // Works directly on the database, apart from the record and its cached updates. The occurrence
    // rows, such as the one NovoPedido inserts, go first because they refer to the order. A key
    // with no rows deletes nothing and is not an error.
    for (const char* sql : {"DELETE FROM KORVU_VEN.OCORRENCIA_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P",
                            "DELETE FROM KORVU_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P"}) {
        // Each statement gets a query of its own, so no text or parameter carries over from the
        // previous pass.
        TQuery q;
        q.SetSQLText(QString::fromLatin1(sql));
        q.ParamByName(s("P")).Value = sequencialPedido;
        q.ExecSQL();
    }
}

}  // namespace Pedido
