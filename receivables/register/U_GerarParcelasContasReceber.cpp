/*
 * Splits a receivable into a series of instalments, the title itself becoming the first. The
 * dialog takes the quantity and either repeats the due date or spaces it by a term in days,
 * previewing the shares with the same DivideEmParcelas the series uses. B_OKClick validates, asks,
 * checks the rights and saves a pending edit before geraSerie calls GeraParcelasReceber, which
 * works from the stored row. That function updates the title and inserts the other instalments in
 * one transaction, so a refusal leaves the title whole. v_new_sequencial holds the last
 * instalment's key after a success and returns to 0 when the series fails.
 */
#include "receivables/register/U_GerarParcelasContasReceber.h"

#include "framework/C_DetailGridComum.h"
#include "framework/FormLook.h"
#include "platform/core/Exception.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "shared/CicloTituloReceber.h"
#include "shared/ParcelasTitulo.h"
#include "shared/U_KORVU.h"
#include "suitedb/packages/PkgFinanceiro.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <QMap>
#include <memory>

// Splits a title number at its first two separators, "/" and "-" both counting as one: with "-",
// "1234/2/A" gives prefix "1234", instalment "2" and suffix "A". Without a separator in it, or
// with an empty separator, the whole number is the instalment part and the prefix stays empty.
TPartesNumeroTitulo PartesNumeroTitulo(const QString& numero, const QString& separador)
{
    TPartesNumeroTitulo p;
    QString f = numero;
    f.replace(u'/', u'-');
    if (!separador.isEmpty())
        f.replace(QStringLiteral("-"), separador);
    const qsizetype primeiro = separador.isEmpty() ? -1 : f.indexOf(separador);
    const qsizetype segundo = primeiro < 0 ? -1 : f.indexOf(separador, primeiro + separador.size());
    if (primeiro < 0) {
        p.Parcela = f.trimmed();
    } else {
        // Prefix and suffix are cut from the number as typed, using positions found in f. The two
        // line up because a one-character separator keeps f as long as the number.
        p.Prefixo = numero.left(primeiro);
        const qsizetype inicio = primeiro + separador.size();
        p.Parcela = (segundo < 0 ? f.mid(inicio) : f.mid(inicio, segundo - inicio)).trimmed();
        if (segundo >= 0)
            p.Sufixo = numero.mid(segundo + separador.size());
    }
    // "1234-" and an empty number both count as instalment 1, so the next in the series is 2.
    if (p.Parcela.isEmpty())
        p.Parcela = QStringLiteral("1");
    return p;
}

// Works in whole cents so that the parts always add up to the value: 100,00 in 3 gives 33,33,
// 33,33 and 33,34. A value smaller than the count gives zeros first: 0,02 in 3 is 0, 0 and 0,02. A
// count of 0 or less gives an empty list, so callers that take first() must pass at least 1.
QList<Currency> DivideEmParcelas(Currency valor, int n)
{
    QList<Currency> partes;
    if (n <= 0)
        return partes;
    const int64_t centavos = valor.ToCents();
    const int64_t parte = centavos / n;  // truncated towards zero: the last takes what is left
    int64_t soma = 0;
    for (int i = 0; i < n - 1; ++i) {
        partes << Currency::FromCents(parte);
        soma += parte;
    }
    partes << Currency::FromCents(centavos - soma);
    return partes;
}

// The dates of the instalments after the title, so the quantity leaves the title out. A term of 30
// gives 30, 60 and 90 days after the original due date; without projection each one repeats that
// date.
QList<QDate> VencimentosParcelas(const QDate& vencimentoOriginal, int quantidade, int diasPrazo, bool projecaoDias)
{
    QList<QDate> datas;
    QDate d = vencimentoOriginal;
    for (int i = 0; i < quantidade; ++i) {
        if (projecaoDias)
            d = d.addDays(diasPrazo);
        datas << d;
    }
    return datas;
}

namespace {

// The columns an instalment copies from its title (the settlement, the bank's number and the
// boleto data stay with the title alone).
const char* const kColunasCopiadas[] = {
    "SEQUENCIAL_COBRANCA", "SEQUENCIAL_NOTA_SAIDA", "SEQUENCIAL_TRANSPORTADORA", "CODIGO_EMPENHO", "CODIGO_CLIENTE",
    "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_REPRESENTANTE", "CODIGO_EMPRESA", "SEQUENCIAL_TITULO_ANTERIOR", "SEQUENCIAL_BORDERO",
    "DATA_EMISSAO", "MULTA", "MORA_DIARIA", "DESCONTO", "DATA_DESCONTO", "ORIGEM", "JUSTIFICATIVA", "COMISSAO",
    "TERMO_RESPONSABILIDADE", "USUARIO_REABERTURA", "DATA_REABERTURA", "DATA_COMISSAO", "ABATIMENTO", "DESPESAS",
    "NUMERO_COBRANCA", "NUMERO_RECNO_DATAFLEX", "SEQUENCIAL_AD", "CODIGO_INDICE", "CODIGO_BANCO", "SEQUENCIAL_CONTA_CORRENTE",
    "BANCO_CORRESPONDENTE", "OBSERVACAO", "DATA_LUCRO_PERDA", "CODIGO_INDICE_LUCRO_PERDA", "VALOR_LUCRO_PERDA", "ID_CONTRATO",
    "ID_ESPECIE_COBRANCA", "CODIGO_EMPRESA_LOCAL", "CODIGO_CLIENTE_EMITENTE", "CODIGO_OBJETO_CUSTO", "MANUAL",
    "SITUACAO_APROVACAO"};

}  // namespace

TF_GerarParcelasContasReceber::TF_GerarParcelasContasReceber(QWidget* parent) : TF_Single_Form(parent)
{
    setObjectName(QStringLiteral("F_GerarParcelasContasReceber"));
    setWindowTitle(QStringLiteral("Gerar Parcelas Contas Receber"));
    // The button goes before the toolbar's first action, so the base form must already have filled
    // the toolbar: constFirst() needs a list that is not empty.
    B_OK = CriaBotao(ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK"), QStringLiteral("Gera as parcelas"),
                     ToolBar1->actions().constFirst());

    auto* layout = new QVBoxLayout(Panel_Client);
    auto* form = new QFormLayout;
    Edit1 = new QLineEdit(QStringLiteral("1"), Panel_Client);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(3);
    Label1 = new QLabel(QStringLiteral("Parcelas"), Panel_Client);
    Label1->setObjectName(QStringLiteral("Label1"));
    form->addRow(Label1, Edit1);

    auto* modos = new QHBoxLayout;
    DuvuviRadioGroup1 = new QButtonGroup(this);
    rbFixo = new QRadioButton(QStringLiteral("Fixo"), Panel_Client);
    rbFixo->setObjectName(QStringLiteral("rbFixo"));
    rbProjecao = new QRadioButton(QStringLiteral("Projeção Dias"), Panel_Client);
    rbProjecao->setObjectName(QStringLiteral("rbProjecao"));
    // The ids carry meaning: the other methods test checkedId() == 1 for the projection in days.
    DuvuviRadioGroup1->addButton(rbFixo, 0);
    DuvuviRadioGroup1->addButton(rbProjecao, 1);
    rbProjecao->setChecked(true);
    modos->addWidget(rbFixo);
    modos->addWidget(rbProjecao);
    modos->addStretch();
    form->addRow(QStringLiteral("Vencimento"), modos);

    Edit2 = new QLineEdit(QStringLiteral("30"), Panel_Client);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaxLength(4);
    Label2 = new QLabel(QStringLiteral("Prazo"), Panel_Client);
    Label2->setObjectName(QStringLiteral("Label2"));
    form->addRow(Label2, Edit2);
    Label3 = new QLabel(Panel_Client);
    Label3->setObjectName(QStringLiteral("Label3"));
    form->addRow(QString(), Label3);
    Label4 = new QLabel(QStringLiteral("Valor Parcela"), Panel_Client);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label7 = new QLabel(Panel_Client);
    Label7->setObjectName(QStringLiteral("Label7"));
    form->addRow(Label4, Label7);
    layout->addLayout(form);
    layout->addStretch();

    connect(B_OK, &QToolButton::clicked, this, Guarded([this] { B_OKClick(); }));
    connect(DuvuviRadioGroup1, &QButtonGroup::idClicked, this, Guarded([this] { DuvuviRadioGroup1Click(); }));
    // With the pointer over OK the check is left to quantidade(), which the click runs anyway;
    // otherwise an empty quantity could be reported twice.
    connect(Edit1, &QLineEdit::editingFinished, this, Guarded([this] {
                if (!B_OK->underMouse())
                    Edit1Exit();
            }));
    connect(Edit1, &QLineEdit::textChanged, this, [this] { MostraValorParcela(); });
    // setChecked does not emit idClicked, so the fields that belong to the chosen mode are shown
    // by this direct call.
    DuvuviRadioGroup1Click();
    resize(420, 250);
}

TF_GerarParcelasContasReceber::~TF_GerarParcelasContasReceber() = default;

void TF_GerarParcelasContasReceber::FormShow()
{
    TF_Single_Form::FormShow();
    // A key left from an earlier title must not be taken for a series of this one.
    v_new_sequencial = 0;
    // The dialog is shown again for other titles: their due date and value are read each time.
    if (MainTable && MainTable->Active() && !MainTable->IsEmpty())
        Label3->setText(MainTable->FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")).DisplayText());
    MostraValorParcela();
    DuvuviRadioGroup1Click();
    Edit1->setFocus();
    Edit1->selectAll();
}

// Previews the split on each keystroke without raising anything: text that is no number, or below
// 2, shows the whole value. For 100,00 and "3" it shows 33,33 and, since the last part differs,
// adds the last one's 33,34.
void TF_GerarParcelasContasReceber::MostraValorParcela()
{
    Label7->clear();
    if (!MainTable || !MainTable->Active() || MainTable->IsEmpty())
        return;
    const Currency valor = MainTable->FieldByName(QStringLiteral("VALOR")).AsCurrency();
    bool ehNumero = false;
    const int q = Edit1->text().trimmed().toInt(&ehNumero);
    // What each instalment will carry: the title's value while the quantity says no series.
    const QList<Currency> partes = DivideEmParcelas(valor, ehNumero && q >= 2 ? q : 1);
    QString texto = partes.first().ToBR(2);
    if (partes.last() != partes.first())
        texto += QStringLiteral(" (a última %1)").arg(partes.last().ToBR(2));
    Label7->setText(texto);
}

void TF_GerarParcelasContasReceber::DuvuviRadioGroup1Click()
{
    // The fixed mode shows the original due date that each instalment will repeat; the projection
    // shows the term in days instead.
    const bool projecao = DuvuviRadioGroup1->checkedId() == 1;
    Label3->setVisible(!projecao);
    Label2->setVisible(projecao);
    Edit2->setVisible(projecao);
}

void TF_GerarParcelasContasReceber::Edit1Exit()
{
    if (Edit1->text().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Digite a quantidade de parcelas !"), mtError, mbOK);
        Edit1->setFocus();
        return;
    }
    Label4->setVisible(true);
    // Called only for the error raised by text that is not a whole number; the result is dropped.
    StrToInt(Edit1->text());
}

// Returns 2 or more, or does not return: each refusal puts the focus back on the quantity and
// leaves through Abort, which also ends B_OKClick.
int TF_GerarParcelasContasReceber::quantidade()
{
    // The empty quantity is told before the text is read as a number.
    if (Edit1->text().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Digite a quantidade de parcelas !"), mtError, mbOK);
        Edit1->setFocus();
        Abort();
    }
    const int q = StrToInt(Edit1->text());
    if (q < 2) {
        MessageDlg(QStringLiteral("Informe 2 parcelas ou mais: o próprio título é a primeira delas."), mtError, mbOK);
        Edit1->setFocus();
        Abort();
    }
    return q;
}

void TF_GerarParcelasContasReceber::B_OKClick()
{
    // A title still being inserted may sit in a data set that counts as empty, so that state is
    // let through; it gets saved further down.
    if (!MainTable || !MainTable->Active() || (MainTable->IsEmpty() && MainTable->State() != dsInsert))
        return;
    const int q = quantidade();
    // The term is read only in projection mode. A term of 0 or less would give due dates that
    // stand still or run backwards.
    if (DuvuviRadioGroup1->checkedId() == 1 && StrToInt(Edit2->text()) <= 0) {
        MessageDlg(QStringLiteral("Informe o prazo em dias entre as parcelas !"), mtError, mbOK);
        Edit2->setFocus();
        return;
    }
    if (MessageDlg(QStringLiteral("Confirma a criação das parcelas?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    // Inserting and changing titles: the rights of the register, checked here whoever opened the dialog.
    const TDireitos direitos = LeDireitos(QStringLiteral("F_Titulo_Receber_Novo"));
    if (direitos.NO_Insert || direitos.NO_Update) {
        MessageDlg(QStringLiteral("Operação não permitida! O usuário não tem permissão para incluir e alterar títulos a receber."),
                   mtWarning, mbOK);
        return;
    }
    // The series is built from the title as stored, so a pending edit must be saved first or the
    // old value would be divided. The Grava callback is used when the opener set one; otherwise
    // the record is saved directly.
    if (MainTable->State() == dsEdit || MainTable->State() == dsInsert) {
        if (Grava) {
            Grava();
        } else {
            GravaRegistroCache(*MainTable, nullptr, nullptr);
        }
    }
    v_new_sequencial = 0;
    // Whatever stops the series, the key goes back to 0 before the error travels on, so a reader
    // of v_new_sequencial does not find a series that was not made.
    try {
        geraSerie(q);
    } catch (...) {
        v_new_sequencial = 0;
        throw;
    }
    MessageDlg(QStringLiteral("Parcelas geradas com sucesso !"), mtInformation, mbOK);
    Edit1->setFocus();
}

// Divides the stored title with key chave and returns the key of the last instalment inserted, or
// 0 if the quantity leaves none to insert. The quantity includes the title and must be at least 1,
// as partes.first() is read below. A refusal is raised as EParcelamentoRecusado; since Commit is
// the last step, leaving earlier by any error keeps nothing.
double GeraParcelasReceber(double chave, int quantidadeParcelas, int diasPrazo, bool projecaoDias)
{
    // The title as stored: what the series divides and copies.
    auto titulo = TQuery::Consulta(QStringLiteral(
        "/*PRG #6085*/ SELECT T.NUMERO_TITULO, T.VALOR, T.CODIGO_EMPRESA, T.CODIGO_CLIENTE, T.SEQUENCIAL_ESPECIE_TITULO, T.DATA_EMISSAO,"
        " T.DATA_VENCIMENTO_ORIGINAL, T.DATA_BAIXA, NVL(T.VALOR_RECEBIDO, 0) VALOR_RECEBIDO, P.SEPARADOR_SUFIXO_PARCELA,"
        " T.CODIGO_EMPRESA_LOCAL, T.ABATIMENTO, T.DESPESAS, T.VALOR_LUCRO_PERDA, T.MULTA, T.MORA_DIARIA"
        "  FROM KORVU_FIN.TITULO_RECEBER T LEFT JOIN KORVU_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :CHAVE"));
    titulo->ParamByName(QStringLiteral("CHAVE")).SetAsFloat(chave);
    // Locked, asked and read inside the series' transaction (SQLite: the database's write lock; a
    // server: the row, until the series is written): a settlement or a boleto of another
    // workstation cannot come between the check and the split. What the title's states refuse
    // (settled, invoiced, awaiting approval or approved, with a boleto) is its life cycle's.
    TTransactionGuard transacao(*titulo->Database());
    try {
        // The life cycle's refusal is raised again as this function's own type, so a caller has
        // one exception to catch for both this check and the duplicate number.
        CicloTituloReceber::Confere(qint64(chave), {CicloTituloReceber::TOperacao::Divide});
    } catch (const ERecusaMovimento& e) {
        throw EParcelamentoRecusado(e.Message);
    }
    // Opened only after the check, inside the transaction, so that the values divided are those of
    // the title just checked.
    titulo->Open();

    const Currency valor = titulo->FieldByName(QStringLiteral("VALOR")).AsCurrency();
    const QList<Currency> partes = DivideEmParcelas(valor, quantidadeParcelas);
    // The charges that are amounts are shared like the value; the percentages are copied.
    const QList<TColunaRateada> rateadas =
        ColunasRateadasReceber(suitedb::MultaReceberEmPercentual(LeConfiguracao(QStringLiteral("CALCULO_MULTA")).toString()),
                               suitedb::MoraReceberEmPercentual(LeConfiguracao(QStringLiteral("CALCULO_MORA")).toString()));
    QMap<QString, Currency> valores;
    for (const TColunaRateada& c : rateadas)
        valores.insert(c.Coluna, titulo->FieldByName(c.Coluna).AsCurrency());
    // Indexed by instalment first, then by column, with 0 standing for the title, the same
    // numbering as partes.
    const QList<QMap<QString, Currency>> encargos = RateiaColunasParcelas(valores, rateadas, quantidadeParcelas);
    QStringList atribuicoes;  // "MULTA = :P_MULTA", ...
    QStringList nomesRateados, parametrosRateados;
    // The three lists are filled in one pass and so share one order; the INSERT relies on it to
    // pair each column with its parameter.
    for (const TColunaRateada& c : rateadas) {
        atribuicoes << QStringLiteral("%1 = :P_%1").arg(c.Coluna);
        nomesRateados << c.Coluna;
        parametrosRateados << QStringLiteral(":P_") + c.Coluna;
    }
    const auto defineRateados = [&](TQuery& q, int parcela) {
        for (const TColunaRateada& c : rateadas)
            q.ParamByName(QStringLiteral("P_") + c.Coluna).SetAsCurrency(encargos.at(parcela).value(c.Coluna));
    };
    const double empresa = titulo->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat();
    const TPartesNumeroTitulo numero = PartesNumeroTitulo(titulo->FieldByName(QStringLiteral("NUMERO_TITULO")).AsString(),
                                                          titulo->FieldByName(QStringLiteral("SEPARADOR_SUFIXO_PARCELA")).AsString());
    // Counting goes on from the title's own instalment: a title numbered 2 that is split in three
    // is followed by 3 and 4.
    bool ehNumero = false;
    int parcela = numero.Parcela.toInt(&ehNumero);
    if (!ehNumero)
        parcela = 0;  // the series then starts at instalment 1
    // One date fewer than the quantity, because the title keeps its own due date.
    const QList<QDate> vencimentos =
        VencimentosParcelas(titulo->FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")).AsDate(), quantidadeParcelas - 1,
                            projecaoDias ? diasPrazo : 0, projecaoDias);

    // An instalment due on a weekend or holiday is due on the next working day, as every save of a
    // title moves it; its original due date stays the one of the series.
    const auto prorrogado = [&titulo](const QDate& vencimento) {
        auto q = TQuery::Consulta(QStringLiteral("/*PRG #6085*/ SELECT KORVU_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(:EMPRESA, :VENCIMENTO)"
                                                 " VENCIMENTO FROM DUAL"));
        q->ParamByName(QStringLiteral("EMPRESA")).Value = titulo->FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).Value();
        q->ParamByName(QStringLiteral("VENCIMENTO")).SetAsDate(vencimento);
        q->Open();
        const QDate d = q->FieldByName(QStringLiteral("VENCIMENTO")).AsDate();
        // Without a valid answer from the function the date of the series itself is used.
        return d.isValid() ? d : vencimento;
    };

    // The title is the first instalment: it keeps its share.
    auto primeira = TQuery::Consulta(QStringLiteral("/*PRG #6085*/ UPDATE KORVU_FIN.TITULO_RECEBER SET VALOR = :VALOR%1"
                                                    " WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE")
                                         .arg(atribuicoes.isEmpty() ? QString() : QStringLiteral(", ") + atribuicoes.join(QStringLiteral(", "))));
    // The title's row is changed before the copies are made from it. That does not disturb them:
    // value and shared charges reach each copy through parameters, not from this row.
    primeira->ParamByName(QStringLiteral("VALOR")).SetAsCurrency(partes.first());
    defineRateados(*primeira, 0);
    primeira->ParamByName(QStringLiteral("CHAVE")).SetAsFloat(chave);
    primeira->ExecSQL();

    QStringList colunas;
    // A shared charge is left out of the copied columns because it is listed apart with its own
    // parameter; naming a column twice would make the INSERT fail.
    for (const char* c : kColunasCopiadas)
        if (!nomesRateados.contains(QString::fromLatin1(c)))
            colunas << QString::fromLatin1(c);
    const QString lista = colunas.join(QStringLiteral(", "));
    const QString rateadasInsert = nomesRateados.isEmpty() ? QString() : QStringLiteral(", ") + nomesRateados.join(QStringLiteral(", "));
    const QString valoresInsert = parametrosRateados.isEmpty() ? QString() : QStringLiteral(", ") + parametrosRateados.join(QStringLiteral(", "));
    double ultimo = 0;
    // vencimentos starts at the second instalment while partes and encargos start at the title,
    // hence i for the date and i + 1 for the amounts. With 3 instalments there are 2 dates, and
    // the last pass takes part 2, the one that carries the leftover cents.
    for (int i = 0; i < vencimentos.size(); ++i) {
        // Only the prefix and the new count go into the number; a suffix of the title is not
        // carried over.
        const QString novoNumero = FormataNumeroTituloReceber(numero.Prefixo, QString(), QString(), empresa, ++parcela);
        // The same number for the same customer (an empty one too), issue date, species and company.
        auto duplicado = TQuery::Consulta(QStringLiteral(
            "/*PRG #6085*/ SELECT COUNT(*) N FROM KORVU_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = :NUMERO AND CODIGO_EMPRESA = :EMPRESA"
            " AND SEQUENCIAL_ESPECIE_TITULO = :ESPECIE AND DATA_EMISSAO = :EMISSAO"
            " AND ((CODIGO_CLIENTE IS NULL AND :CLIENTE IS NULL) OR CODIGO_CLIENTE = :CLIENTE)"));
        duplicado->ParamByName(QStringLiteral("NUMERO")).SetAsString(novoNumero);
        duplicado->ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(empresa);
        duplicado->ParamByName(QStringLiteral("ESPECIE")).Value = titulo->FieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")).Value();
        duplicado->ParamByName(QStringLiteral("EMISSAO")).Value = titulo->FieldByName(QStringLiteral("DATA_EMISSAO")).Value();
        duplicado->ParamByName(QStringLiteral("CLIENTE")).Value = titulo->FieldByName(QStringLiteral("CODIGO_CLIENTE")).Value();
        duplicado->Open();
        if (duplicado->FieldByName(QStringLiteral("N")).AsInteger() > 0) {
            // Nothing of the series is kept: the title keeps its value.
            throw EParcelamentoRecusado(QStringLiteral("Operação não permitida! Já existe um título a receber com este mesmo número, cliente,"
                                                       " data emissão, espécie e empresa!"));
        }
        const double novo = ProximoSequencial(QStringLiteral("korvu_fin.sq_titulo_receber"));
        InsereClausulaIn(33, novo);
        // The list %1 stands both in the column list and in the SELECT, so copied columns pair
        // with themselves; %2 and %3 are the shared charges and their parameters, both empty when
        // no charge is shared.
        auto insere = TQuery::Consulta(QStringLiteral(
            "/*PRG #6085*/ INSERT INTO KORVU_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, DATA_VENCIMENTO_ORIGINAL,"
            " DATA_VENCIMENTO, VALOR%2, %1) SELECT :NOVO, :NUMERO, :VENCIMENTO_ORIGINAL, :VENCIMENTO, :VALOR%3, %1 FROM KORVU_FIN.TITULO_RECEBER"
            " WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE").arg(lista, rateadasInsert, valoresInsert));
        insere->ParamByName(QStringLiteral("NOVO")).SetAsFloat(novo);
        insere->ParamByName(QStringLiteral("NUMERO")).SetAsString(novoNumero);
        // The original due date stays the plain date of the series and only the effective one is
        // moved. As the dates were computed beforehand, a shift over a weekend does not push the
        // later instalments.
        insere->ParamByName(QStringLiteral("VENCIMENTO_ORIGINAL")).SetAsDate(vencimentos.at(i));
        insere->ParamByName(QStringLiteral("VENCIMENTO")).SetAsDate(prorrogado(vencimentos.at(i)));
        insere->ParamByName(QStringLiteral("VALOR")).SetAsCurrency(partes.at(i + 1));
        defineRateados(*insere, i + 1);
        insere->ParamByName(QStringLiteral("CHAVE")).SetAsFloat(chave);
        insere->ExecSQL();
        ultimo = novo;
    }
    // Reached only when each instalment has been inserted; until here neither the title's reduced
    // value nor any new row is final.
    transacao.Commit();
    return ultimo;
}

// Turns a refusal into its message and then aborts, so B_OKClick resets the key and skips the
// success message. Other errors pass through unchanged. The term is converted only in projection
// mode, so text left in the hidden field cannot stop a fixed series.
void TF_GerarParcelasContasReceber::geraSerie(int quantidadeParcelas)
{
    try {
        v_new_sequencial = GeraParcelasReceber(MainTable->FieldByName(QStringLiteral("CHAVE")).AsFloat(), quantidadeParcelas,
                                               DuvuviRadioGroup1->checkedId() == 1 ? StrToInt(Edit2->text()) : 0,
                                               DuvuviRadioGroup1->checkedId() == 1);
    } catch (const EParcelamentoRecusado& e) {
        MessageDlg(e.Message, mtWarning, mbOK);
        Abort();
    }
}
