// The "Documento" tab of the payable detail: its controls, the values, dates and currency its
// fields derive, the bank holding the title and the sales order.
#include "payables/register/AbaDocumentoPagar.h"

#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/DBEdit.h"
#include "framework/LimiteTexto.h"
#include "framework/MemoLimitado.h"
#include "platform/core/Exception.h"
#include "payables/register/AbaDistribuicaoPagar.h"
#include "payables/register/AbaHistoricoPagamento.h"
#include "shared/RegrasValoresPagar.h"
#include "payables/register/U_Titulo_Pagar.h"
#include "payables/register/U_Titulo_Pagar_Detalhe.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Interno.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "shared/U_KORVU.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

namespace {

TEncargosPagar leEncargosDetPagar(TQuery* t)
{
    const auto v = [t](const char* c) { return t->FieldByName(QString::fromLatin1(c)).AsCurrency(); };
    TEncargosPagar e;
    e.Valor = v("VALOR");
    e.JurosMulta = v("JUROS_MULTA");
    e.Multa = v("MULTA");
    e.JurosMora = v("JUROS_MORA");
    e.MoraDiaria = v("MORA_DIARIA");
    e.ValorJuros = v("VALOR_JUROS");
    e.Desconto = v("DESCONTO");
    e.DataDesconto = t->FieldByName(QStringLiteral("DATA_DESCONTO")).AsDate();
    e.DescontoDiario = v("DESCONTO_DIARIO");
    return e;
}

// Only what the rule changed is written.
void gravaEncargosDetPagar(TQuery* t, const TEncargosPagar& e)
{
    const TEncargosPagar antes = leEncargosDetPagar(t);
    const struct { const char* campo; Currency novo; Currency velho; } valores[] = {
        {"MULTA", e.Multa, antes.Multa},           {"JUROS_MORA", e.JurosMora, antes.JurosMora},
        {"MORA_DIARIA", e.MoraDiaria, antes.MoraDiaria}, {"VALOR_JUROS", e.ValorJuros, antes.ValorJuros},
        {"DESCONTO", e.Desconto, antes.Desconto},  {"DESCONTO_DIARIO", e.DescontoDiario, antes.DescontoDiario}};
    for (const auto& v : valores)
        if (v.novo != v.velho)
            t->FieldByName(QString::fromLatin1(v.campo)).SetAsCurrency(v.novo);
    if (e.DataDesconto != antes.DataDesconto) {
        if (e.DataDesconto.isValid())
            t->FieldByName(QStringLiteral("DATA_DESCONTO")).SetAsDate(e.DataDesconto);
        else
            t->FieldByName(QStringLiteral("DATA_DESCONTO")).Clear();
    }
}

// The charges derived again from the one the user typed, on a title being edited (false when it
// is not).
bool recalculaEncargosDetPagar(TQuery* t, TCampoEncargoPagar digitado)
{
    if (!editandoDetPagar(t))
        return false;
    gravaEncargosDetPagar(t, EncargosTituloPagar(leEncargosDetPagar(t), digitado));
    return true;
}

}  // namespace

TAbaDocumentoPagar::TAbaDocumentoPagar(TF_Titulo_Pagar_Detalhe& detalhe) : QObject(&detalhe), F(detalhe)
{
    setObjectName(QStringLiteral("AbaDocumentoPagar"));
    F.Q_Cotacao = consultaDetPagar(&F, "Q_Cotacao", QStringLiteral(
        "/*PRG #4044*/ SELECT CASE WHEN :ORIGEM = 'T' THEN :VALOR ELSE NVL(KORVU_FIN.VALOR_INDICE(:CODIGO_INDICE, :HOJE), 0) END VALOR_CAMBIO,"
        " CASE WHEN :ORIGEM = 'T' THEN :VALOR ELSE NVL(KORVU_FIN.VALOR_INDICE(:CODIGO_INDICE, :HOJE), 0) END COTACAO_HOJE FROM DUAL"));
    F.Q_ValorAtualizado = consultaDetPagar(&F, "Q_ValorAtualizado", QStringLiteral(
        "/*PRG #4044*/ SELECT NVL(KORVU_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE), 0) VALOR_ATUALIZADO"
        "  FROM KORVU_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE"));
    F.TabSheet1 = new QWidget(F.PageControl1);
    F.TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    F.PageControl1->addTab(F.TabSheet1, QStringLiteral("Documento"));
    auto* d = new QGridLayout(F.TabSheet1);
    d->setHorizontalSpacing(8);
    const auto campo = [&](int l, int c, const QString& texto, QWidget* w, int span = 1) {
        d->addWidget(rotuloDetPagar(F.TabSheet1, texto, w, nullptr), l, c);
        d->addWidget(w, l, c + 1, 1, span);
    };
    F.DBDateEdit1 = editDetPagar(F.TabSheet1, "DBDateEdit1", 100);
    F.DBDateEdit2 = editDetPagar(F.TabSheet1, "DBDateEdit2", 100);
    F.DBDateEdit3 = editDetPagar(F.TabSheet1, "DBDateEdit3", 100);
    F.Label6 = rotuloDetPagar(F.TabSheet1, QStringLiteral("Emissão"), F.DBDateEdit1, "Label6");
    d->addWidget(F.Label6, 0, 0);
    d->addWidget(F.DBDateEdit1, 0, 1);
    campo(0, 2, QStringLiteral("Vencimento Original"), F.DBDateEdit2);
    campo(0, 4, QStringLiteral("Vencimento"), F.DBDateEdit3);
    // A code, its search and the text of what it names, on a row.
    const auto codigo = [&](int l, const QString& texto, TDBEdit*& edit, const char* nomeEdit, QToolButton*& busca, const char* nomeBusca,
                            QLabel*& nome, const char* nomeTexto) {
        edit = editDetPagar(F.TabSheet1, nomeEdit, 60);
        busca = buscaDetPagar(F.TabSheet1, nomeBusca);
        nome = textoDetPagar(F.TabSheet1, nomeTexto, 140);
        d->addWidget(rotuloDetPagar(F.TabSheet1, texto, edit, nullptr), l, 0);
        d->addLayout(linhaDetPagar({edit, busca, nome}), l, 1, 1, 3);
    };
    codigo(1, QStringLiteral("&Moeda"), F.DBEdit4, "DBEdit4", F.b_indice, "b_indice", F.DBText5, "DBText5");
    // The value carries its currency's symbol: a dollar title's value is not read as reais.
    const auto comCifra = [&](int l, int c, const QString& texto, QWidget* w, QLabel*& cifra, const char* nome) {
        cifra = textoDetPagar(F.TabSheet1, nome, 0);
        auto* h = new QHBoxLayout;
        h->setSpacing(4);  // the symbol stands apart from the edit it qualifies
        h->addWidget(cifra);
        h->addWidget(w);
        h->addStretch(1);
        d->addWidget(rotuloDetPagar(F.TabSheet1, texto, w, nullptr), l, c);
        d->addLayout(h, l, c + 1);
    };
    F.DBEdit7 = editDetPagar(F.TabSheet1, "DBEdit7", 120);
    comCifra(1, 4, QStringLiteral("&Valor"), F.DBEdit7, F.lbCifraValor, "lbCifraValor");
    const auto percentual = [&](int l, const QString& texto, TDBEdit*& perc, const char* nomePerc, TDBEdit*& valor, const char* nomeValor) {
        perc = editDetPagar(F.TabSheet1, nomePerc, 70);
        valor = editDetPagar(F.TabSheet1, nomeValor, 100);
        QHBoxLayout* h = linhaEsquerdaDetPagar({perc, new QLabel(QStringLiteral("%"), F.TabSheet1), valor});
        d->addWidget(rotuloDetPagar(F.TabSheet1, texto, perc, nullptr), l, 0);
        d->addLayout(h, l, 1, 1, 3);
    };
    percentual(2, QStringLiteral("Multa"), F.dbMultaPerc, "dbMultaPerc", F.DBEdit8, "DBEdit8");
    percentual(3, QStringLiteral("Mora Diária"), F.dbMoraPerc, "dbMoraPerc", F.DBEdit9, "DBEdit9");
    F.DBEdit12 = editDetPagar(F.TabSheet1, "DBEdit12", 100);
    campo(2, 4, QStringLiteral("Valor Juros"), F.DBEdit12);
    F.dbEdtTaxaBoleto = editDetPagar(F.TabSheet1, "dbEdtTaxaBoleto", 100);
    campo(3, 4, QStringLiteral("Taxa de Boleto"), F.dbEdtTaxaBoleto);
    F.DuvuviDBCalcEdit4 = editDetPagar(F.TabSheet1, "DuvuviDBCalcEdit4", 100);
    F.DBComboBox1 = new QComboBox(F.TabSheet1);
    F.DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
    F.DBComboBox1->addItems({QStringLiteral("%"), QStringLiteral("$")});
    F.DBDateEdit4 = editDetPagar(F.TabSheet1, "DBDateEdit4", 100);
    QHBoxLayout* desconto =
        linhaEsquerdaDetPagar({F.DuvuviDBCalcEdit4, F.DBComboBox1, rotuloDetPagar(F.TabSheet1, QStringLiteral("Até"), F.DBDateEdit4, nullptr), F.DBDateEdit4});
    d->addWidget(rotuloDetPagar(F.TabSheet1, QStringLiteral("&Desconto"), F.DuvuviDBCalcEdit4, nullptr), 4, 0);
    d->addLayout(desconto, 4, 1, 1, 3);
    F.DBEdit14 = editDetPagar(F.TabSheet1, "DBEdit14", 100);
    campo(4, 4, QStringLiteral("Despesas"), F.DBEdit14);
    F.DBEdit16 = editDetPagar(F.TabSheet1, "DBEdit16", 100);
    QHBoxLayout* diario = linhaEsquerdaDetPagar({F.DBEdit16, new QLabel(QStringLiteral("Até Vencimento"), F.TabSheet1)});
    d->addWidget(rotuloDetPagar(F.TabSheet1, QStringLiteral("Desconto Diário"), F.DBEdit16, nullptr), 5, 0);
    d->addLayout(diario, 5, 1, 1, 3);
    F.DBText26 = textoDetPagar(F.TabSheet1, "DBText26", 100);
    campo(5, 4, QStringLiteral("Abatimento"), F.DBText26);
    F.DBText7 = textoDetPagar(F.TabSheet1, "DBText7", 100);
    campo(6, 4, QStringLiteral("Valor Atualizado"), F.DBText7);
    codigo(6, QStringLiteral("Banco Portador"), F.DBEdit10, "DBEdit10", F.b_Banco, "b_Banco", F.DBText6, "DBText6");
    F.DBEdit11 = editDetPagar(F.TabSheet1, "DBEdit11", 160);
    campo(7, 0, QStringLiteral("Nº Título Banco"), F.DBEdit11, 2);
    F.DBText8 = textoDetPagar(F.TabSheet1, "DBText8", 0);
    campo(7, 3, QStringLiteral("Usuário"), F.DBText8, 2);
    F.Label45 = rotuloDetPagar(F.TabSheet1, QStringLiteral("Cotação Dia"), nullptr, "Label45");
    F.DBText28 = textoDetPagar(F.TabSheet1, "DBText28", 0);
    d->addWidget(F.Label45, 8, 0);
    d->addWidget(F.DBText28, 8, 1, 1, 2);

    // The exchange closing of a title in a foreign currency.
    F.pnlFechamentoCambio = new QFrame(F.TabSheet1);
    F.pnlFechamentoCambio->setObjectName(QStringLiteral("pnlFechamentoCambio"));
    F.pnlFechamentoCambio->setFrameShape(QFrame::StyledPanel);
    auto* fc = new QHBoxLayout(F.pnlFechamentoCambio);
    fc->setContentsMargins(6, 2, 6, 2);
    F.cxDBDateEdit1 = editDetPagar(F.pnlFechamentoCambio, "cxDBDateEdit1", 100);
    F.DBEdit3 = editDetPagar(F.pnlFechamentoCambio, "DBEdit3", 100);
    fc->addWidget(new QLabel(QStringLiteral("Fechamento Câmbio"), F.pnlFechamentoCambio));
    fc->addWidget(F.cxDBDateEdit1);
    fc->addWidget(new QLabel(QStringLiteral("Taxa"), F.pnlFechamentoCambio));
    fc->addWidget(F.DBEdit3);
    d->addWidget(F.pnlFechamentoCambio, 8, 3, 1, 3);

    F.PageControl2 = new QTabWidget(F.TabSheet1);
    F.PageControl2->setObjectName(QStringLiteral("PageControl2"));
    const auto memoLimitado = [&](const char* nome, const char* coluna, const QString& rotulo) {
        auto* m = new TMemoLimitado(F.PageControl2);
        m->setObjectName(QString::fromLatin1(nome));
        m->setAccessibleName(rotulo);
        m->SetMaxLength(LimiteDeTexto(QStringLiteral("KORVU_FIN"), QStringLiteral("TITULO_PAGAR"), QString::fromLatin1(coluna)));
        return m;
    };
    F.edmObservacao = memoLimitado("edmObservacao", "OBSERVACAO", QStringLiteral("Observação"));
    F.edmObservacaoPagEletronico =
        memoLimitado("edmObservacaoPagEletronico", "OBSERVACAO_PAGFOR", QStringLiteral("Observação Pagamento Eletrônico"));
    F.PageControl2->addTab(F.edmObservacao, QStringLiteral("Observação"));
    F.PageControl2->addTab(F.edmObservacaoPagEletronico, QStringLiteral("Observação Pagamento Eletrônico"));
    F.PageControl2->setMaximumHeight(110);
    d->addWidget(F.PageControl2, 9, 0, 1, 6);

    QHBoxLayout* ov = painelDetPagar(F.TabSheet1, F.pnlOrdemVenda, "pnlOrdemVenda");
    F.edtOrdemExp = codigoLivreDetPagar(F.pnlOrdemVenda, "edtOrdemExp", 90);
    F.btnOrdemVenda = buscaDetPagar(F.pnlOrdemVenda, "btnOrdemVenda");
    F.lblOrdemVenda = textoDetPagar(F.pnlOrdemVenda, "lblOrdemVenda", 0);
    linhaDetPagar({new QLabel(QStringLiteral("Ordem de Venda"), F.pnlOrdemVenda), F.edtOrdemExp, F.btnOrdemVenda, F.lblOrdemVenda}, ov);
    d->addWidget(F.pnlOrdemVenda, 10, 0, 1, 6);
    d->setColumnStretch(3, 1);
    d->setRowStretch(11, 1);
    Liga();
}

void TAbaDocumentoPagar::Liga()
{
    const struct { TDBEdit* edit; void (TAbaDocumentoPagar::*saida)(); } saidas[] = {
        {F.DBEdit10, &TAbaDocumentoPagar::DBEdit10Exit},       {F.DBDateEdit2, &TAbaDocumentoPagar::DBDateEdit2Exit},
        {F.DBDateEdit3, &TAbaDocumentoPagar::DBDateEdit3Exit}, {F.DBEdit7, &TAbaDocumentoPagar::DBEdit7Exit},
        {F.DBEdit3, &TAbaDocumentoPagar::DBEdit7Exit},         {F.dbMultaPerc, &TAbaDocumentoPagar::dbMultaPercExit},
        {F.DBEdit8, &TAbaDocumentoPagar::DBEdit8Exit},         {F.DBDateEdit4, &TAbaDocumentoPagar::DBEdit8Exit},
        {F.dbMoraPerc, &TAbaDocumentoPagar::dbMoraPercExit},   {F.DBEdit9, &TAbaDocumentoPagar::DBEdit9Exit},
        {F.DBEdit12, &TAbaDocumentoPagar::DBEdit12Exit},       {F.DBEdit16, &TAbaDocumentoPagar::DBEdit16Exit},
        {F.DuvuviDBCalcEdit4, &TAbaDocumentoPagar::DuvuviDBCalcEdit4Exit}, {F.dbEdtTaxaBoleto, &TAbaDocumentoPagar::dbEdtTaxaBoletoExit},
        {F.DBEdit4, &TAbaDocumentoPagar::DBEdit4Exit}};
    for (const auto& s : saidas)
        ligaSaidaDetPagar(F, s.edit, [this, f = s.saida] { (this->*f)(); });
    const struct { QToolButton* botao; void (TAbaDocumentoPagar::*clique)(); QLineEdit* campo; bool soHabilitado; } buscas[] = {
        {F.b_Banco, &TAbaDocumentoPagar::b_BancoClick, F.DBEdit10, false},
        {F.btnOrdemVenda, &TAbaDocumentoPagar::btnOrdemVendaClick, F.edtOrdemExp, true},
        {F.b_indice, &TAbaDocumentoPagar::b_indiceClick, F.DBEdit4, false}};
    for (const auto& b : buscas)
        ligaBuscaDetPagar(F, this, b.botao, b.campo, b.soHabilitado, [this, f = b.clique] { (this->*f)(); });
    connect(F.edtOrdemExp, &QLineEdit::editingFinished, this, Guarded([this] { edtOrdemExpExit(); }));
    connect(F.DBComboBox1, qOverload<int>(&QComboBox::activated), this, Guarded([this](int) {
        if (!F.MainTable || F.carregando_ || !F.MainTable->Active())
            return;
        if (F.MainTable->State() == dsBrowse)
            F.MainTable->Edit();
        F.MainTable->FieldByName(QStringLiteral("DESC_TIPO_DESCONTO")).SetAsString(F.DBComboBox1->currentText());
        DBComboBox1Exit();
    }));
    const auto memo = [this](QPlainTextEdit* m, const char* campo) {
        connect(m, &QPlainTextEdit::textChanged, this, Guarded([this, m, campo] {
            if (!F.MainTable || F.carregando_ || !F.MainTable->Active() || m->isReadOnly())
                return;
            TField& f = F.MainTable->FieldByName(QString::fromLatin1(campo));
            if (f.AsString() == m->toPlainText())
                return;
            if (F.MainTable->State() == dsBrowse)
                F.MainTable->Edit();
            f.SetAsString(m->toPlainText());
        }));
    };
    memo(F.edmObservacao, "OBSERVACAO");
    memo(F.edmObservacaoPagEletronico, "OBSERVACAO_PAGFOR");
}

void TAbaDocumentoPagar::b_BancoClick()
{
    pesquisaGlobalDetPagar(F.DBEdit10, F.MainTable, "CODIGO_BANCO", true, QStringLiteral("/*PRG #4044*/ SELECT NOME \"Banco\", CODIGO_BANCO \"Código\" FROM KORVU_FIN.BANCO WHERE UPPER(NOME) LIKE :WordSearch"), [this] { DBEdit10Exit(); });
}

void TAbaDocumentoPagar::DBEdit10Exit()
{
    if (F.DBEdit10->text().trimmed().isEmpty() || !editandoDetPagar(F.MainTable))
        return;
    const QVariant nome = BuscaValor(QStringLiteral("KORVU_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"), QString(),
                                     F.DBEdit10->text().trimmed());
    TField& f = F.MainTable->FieldByName(QStringLiteral("NOME_BANCO"));
    if (f.AsString() != nome.toString())
        f.SetAsString(nome.toString());
}

void TAbaDocumentoPagar::btnOrdemVendaClick()
{
    F.edtOrdemExp->setFocus();
    const QVariant ordem = F_PesquisaGlobal5->Open(
        QStringLiteral("/*PRG #7801*/ SELECT DESCRICAO \"Descrição\", ID_ORDEM_VENDA \"Nº Orden de Venda\","
                       " NUMERO_REFERENCIA_FRIGORIFICO \"N° Ref. Frigorífico\", NUMERO_REFERENCIA_CLIENTE \"N° Ref. Cliente\""
                       "  FROM KORVU_VEN.ORDEM_VENDA"),
        2, 1, 1, pgWordSearch);
    if (ordem.isNull())
        return;
    F.edtOrdemExp->setText(TField::VariantToString(ordem, ftInteger));
    edtOrdemExpExit();
}

void TAbaDocumentoPagar::edtOrdemExpExit()
{
    const QString texto = F.edtOrdemExp->text().trimmed();
    if (F.MainTable && F.MainTable->Active()) {
        TField& f = F.MainTable->FieldByName(QStringLiteral("ID_ORDEM_VENDA"));
        if (f.AsString() != texto) {
            if (!editandoDetPagar(F.MainTable))
                F.MainTable->Edit();
            if (texto.isEmpty())
                f.Clear();
            else
                f.SetAsString(texto);
        }
    }
    F.lblOrdemVenda->setText(texto.isEmpty() ? QString()
                                           : BuscaValor(QStringLiteral("KORVU_VEN.ORDEM_VENDA"), QStringLiteral("DESCRICAO"),
                                                        QStringLiteral("ID_ORDEM_VENDA"), QString(), texto)
                                                 .toString());
}

double TAbaDocumentoPagar::Calcula_Valor_Atualizado()
{
    TQuery* t = F.MainTable;
    const auto campo = [t](const char* nome) -> TField& { return t->FieldByName(QString::fromLatin1(nome)); };
    TTituloValorAtualizadoPagar v;
    v.Liquidado = !campo("DATA_BAIXA").IsNull();
    v.Valor = campo("VALOR").AsCurrency();
    v.Abatimento = campo("ABATIMENTO").AsCurrency();
    // As the routine reads the row: without an original due date, the current one.
    v.VencimentoOriginal = campo("DATA_VENCIMENTO_ORIGINAL").IsNull() ? campo("DATA_VENCIMENTO").AsDate() : campo("DATA_VENCIMENTO_ORIGINAL").AsDate();
    v.Multa = campo("MULTA").AsCurrency();
    v.MoraDiaria = campo("MORA_DIARIA").AsCurrency();
    v.ValorJuros = campo("VALOR_JUROS").AsCurrency();
    v.DataDesconto = campo("DATA_DESCONTO").AsDate();
    v.Desconto = campo("DESCONTO").AsCurrency();
    v.DescontoPercentual = campo("DESC_TIPO_DESCONTO").AsString() == u"%";
    v.DescontoDiario = campo("DESCONTO_DIARIO").AsCurrency();
    v.TaxaBoleto = campo("TAXA_BOLETO").AsCurrency();
    return ValorAtualizadoPagar(v, DataServidor().date()).ToDouble();
}

void TAbaDocumentoPagar::Calcula_Valor_Liquido()
{
    TQuery* t = F.MainTable;
    if (!editandoDetPagar(t))
        return;
    F.Q_ValorAtualizado->Close();
    F.Q_ValorAtualizado->ParamByName(QStringLiteral("CHAVE")).Value = t->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value();
    F.Q_ValorAtualizado->ParamByName(QStringLiteral("HOJE")).SetAsDate(DataServidor().date());
    F.Q_ValorAtualizado->Open();
    const Currency liquido = Currency::FromDouble(Calcula_Valor_Atualizado());
    // A title not saved yet has no stored row for the routine: it owes what its fields say.
    const Currency atualizado = F.Q_ValorAtualizado->IsEmpty() ? liquido : F.Q_ValorAtualizado->FieldByName(QStringLiteral("VALOR_ATUALIZADO")).AsCurrency();
    for (const auto& [campo, valor] : {std::pair{"VALOR_ATUALIZADO", atualizado}, std::pair{"VALOR_LIQUIDO", liquido}}) {
        TField& f = t->FieldByName(QString::fromLatin1(campo));
        if (f.IsNull() || f.AsCurrency() != valor)
            f.SetAsCurrency(valor);
    }
    // Worked out here, the updated value is in the title's own currency (the list's is in reais).
    MarcaMoedaAtualizado(t->FieldByName(QStringLiteral("CIFRA")).AsString());
}

void TAbaDocumentoPagar::MarcaMoedaAtualizado(const QString& cifra)
{
    TField& f = F.MainTable->FieldByName(QStringLiteral("CIFRA_ATUALIZADO"));
    if (f.AsString() != cifra)
        f.SetAsString(cifra);
}

double TAbaDocumentoPagar::ValorIndiceAtual(const QVariant& indice)
{
    const QVariant v = TQuery::Valor(QStringLiteral("/*PRG #4044*/ SELECT KORVU_FIN.VALOR_INDICE(:INDICE, TRUNC(SYSDATE)) FROM DUAL"),
                                          {{QStringLiteral("INDICE"), indice}});
    return v.isNull() ? 0.0 : TField::VariantToDouble(v);
}

QString TAbaDocumentoPagar::CifraIndice(const QVariant& indice)
{
    return BuscaValor(QStringLiteral("KORVU_FIN.INDICE"), QStringLiteral("CIFRA"), QStringLiteral("CODIGO_INDICE"), QString(), indice).toString();
}

void TAbaDocumentoPagar::DBDateEdit2Exit()
{
    TQuery* t = F.MainTable;
    if (!editandoDetPagar(t) || !F.DBDateEdit3->isEnabled() || !F.DBDateEdit3->isVisible())
        return;
    if (!t->FieldByName(QStringLiteral("DATA_VENCIMENTO")).IsNull() || F.DBDateEdit2->text().trimmed().isEmpty())
        return;
    t->FieldByName(QStringLiteral("DATA_VENCIMENTO")).SetValue(t->FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")).Value());
    F.DBDateEdit3->DataToText();
}

void TAbaDocumentoPagar::DBDateEdit3Exit()
{
    TQuery* t = F.MainTable;
    if (!editandoDetPagar(t))
        return;
    if (t->FieldByName(QStringLiteral("DATA_VENCIMENTO")).IsNull()) {
        MessageDlg(QStringLiteral("Atenção! Informe a data de vencimento! "), mtInformation, mbOK);
        voltaFocoDetPagar(F.DBDateEdit3);
        Abort();
    }
    if (!F.DBDateEdit4->text().trimmed().isEmpty())
        DBEdit8Exit();
}

void TAbaDocumentoPagar::DBEdit8Exit()
{
    TQuery* t = F.MainTable;
    if (!t || !t->Active())
        return;
    if (DescontoDepoisDoVencimento(t->FieldByName(QStringLiteral("DATA_VENCIMENTO")).AsDate(), t->FieldByName(QStringLiteral("DATA_DESCONTO")).AsDate())) {
        MessageDlg(QStringLiteral("ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de Vencimento do Título!"), mtInformation, mbOK);
        if (editandoDetPagar(t))
            t->FieldByName(QStringLiteral("DATA_DESCONTO")).Clear();
        F.DBDateEdit4->DataToText();
        if (F.DBDateEdit4->isEnabled() && F.DBDateEdit4->isVisible())
            voltaFocoDetPagar(F.DBDateEdit4);
    }
    Calcula_Valor_Liquido();
}

void TAbaDocumentoPagar::DBEdit7Exit()
{
    TQuery* t = F.MainTable;
    if (!t || !t->Active())
        return;
    F.Distribuicao->GeraCustoTituloPagar();
    dbMultaPercExit();
    dbMoraPercExit();
    if (t->State() != dsInsert)
        return;
    F.Q_Cotacao->Close();
    F.Q_Cotacao->ParamByName(QStringLiteral("ORIGEM")).SetAsString(F.CodigoOrigem(F.ItemOrigem()));
    F.Q_Cotacao->ParamByName(QStringLiteral("VALOR")).Value = t->FieldByName(QStringLiteral("VALOR_CAMBIO")).Value();
    F.Q_Cotacao->ParamByName(QStringLiteral("HOJE")).Value = t->FieldByName(QStringLiteral("DATA_EMISSAO")).Value();
    F.Q_Cotacao->ParamByName(QStringLiteral("CODIGO_INDICE")).Value = t->FieldByName(QStringLiteral("CODIGO_INDICE")).Value();
    F.Q_Cotacao->Open();
    const TValoresMoedaPagar v = ValoresMoedaPagar(t->FieldByName(QStringLiteral("VALOR")).AsCurrency(),
                                                   t->FieldByName(QStringLiteral("CODIGO_INDICE")).AsInteger(),
                                                   ValorIndiceAtual(t->FieldByName(QStringLiteral("CODIGO_INDICE")).Value()));
    t->FieldByName(QStringLiteral("VALOR_TOTAL")).SetAsCurrency(v.ValorTotal);
    t->FieldByName(QStringLiteral("VALOR_TITULO")).SetAsCurrency(v.ValorTitulo);
    t->FieldByName(QStringLiteral("VALOR_ATUALIZADO")).SetAsCurrency(v.ValorAtualizado);
    MarcaMoedaAtualizado(CifraIndice(LeConfiguracao(QStringLiteral("MOEDA_NACIONAL"))));  // the value at today's rate, in reais
    t->FieldByName(QStringLiteral("VALOR_ABERTO")).SetAsCurrency(v.ValorAberto);
    t->FieldByName(QStringLiteral("VALOR_CAMBIO")).SetValue(F.Q_Cotacao->FieldByName(QStringLiteral("VALOR_CAMBIO")).Value());
    t->FieldByName(QStringLiteral("COTACAO_HOJE")).SetValue(F.Q_Cotacao->FieldByName(QStringLiteral("COTACAO_HOJE")).Value());
}

void TAbaDocumentoPagar::dbMultaPercExit()
{
    if (recalculaEncargosDetPagar(F.MainTable, ecMultaPercentual))
        Calcula_Valor_Liquido();
}

void TAbaDocumentoPagar::dbMoraPercExit()
{
    if (recalculaEncargosDetPagar(F.MainTable, ecMoraPercentual))
        Calcula_Valor_Liquido();
}

void TAbaDocumentoPagar::DBEdit12Exit()
{
    if (recalculaEncargosDetPagar(F.MainTable, ecValorJuros))
        Calcula_Valor_Liquido();
}

void TAbaDocumentoPagar::DBEdit9Exit() { Calcula_Valor_Liquido(); }

void TAbaDocumentoPagar::dbEdtTaxaBoletoExit()
{
    if (editandoDetPagar(F.MainTable) && !F.MainTable->FieldByName(QStringLiteral("TAXA_BOLETO")).AsCurrency().IsZero())
        Calcula_Valor_Liquido();
}

void TAbaDocumentoPagar::DuvuviDBCalcEdit4Exit() { DescontoDigitado(F.DBComboBox1); }

void TAbaDocumentoPagar::DBComboBox1Exit() { DescontoDigitado(F.DBDateEdit4); }

// The discount or its kind typed: the discount's date (and after the discount, its kind) open
// only with a discount; the focus goes on to `proximo`, or with no discount to the daily one.
void TAbaDocumentoPagar::DescontoDigitado(QWidget* proximo)
{
    TQuery* t = F.MainTable;
    if (!editandoDetPagar(t))
        return;
    const bool comDesconto = !t->FieldByName(QStringLiteral("DESCONTO")).AsCurrency().IsZero();
    recalculaEncargosDetPagar(t, ecDesconto);
    F.DBDateEdit4->setEnabled(comDesconto);
    if (proximo == F.DBComboBox1) {
        F.DBComboBox1->setEnabled(comDesconto);
        fundoDetPagar(F.DBComboBox1, comDesconto ? ccBranco : ccMenu);
    }
    F.DBDateEdit4->DataToText();
    voltaFocoDetPagar(comDesconto ? proximo : F.DBEdit16);
    Calcula_Valor_Liquido();
}

void TAbaDocumentoPagar::DBEdit16Exit()
{
    if (!recalculaEncargosDetPagar(F.MainTable, ecDescontoDiario))
        return;
    F.DBDateEdit4->DataToText();
    F.DuvuviDBCalcEdit4->DataToText();
    Calcula_Valor_Liquido();
}

void TAbaDocumentoPagar::b_indiceClick()
{
    pesquisaGlobalDetPagar(F.DBEdit4, F.MainTable, "CODIGO_INDICE", false, QStringLiteral(
        "/*PRG #4044*/ SELECT DESCRICAO \"Descricao\", CODIGO_INDICE \"Código\" FROM KORVU_FIN.INDICE ORDER BY CODIGO_INDICE"), [this] { DBEdit4Exit(); });
}

void TAbaDocumentoPagar::DBEdit4Exit()
{
    TQuery* t = F.MainTable;
    if (!t || !t->Active())
        return;
    if (editandoDetPagar(t)) {
        if (!F.DBEdit4->text().trimmed().isEmpty()) {
            const QVariant descricao = BuscaValor(QStringLiteral("KORVU_FIN.INDICE"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_INDICE"),
                                                  QString(), F.DBEdit4->text().trimmed());
            TField& f = t->FieldByName(QStringLiteral("DESCRICAO_INDICE"));
            if (f.AsString() != descricao.toString())
                f.SetAsString(descricao.toString());
            // The symbol the title's amounts show follows the currency typed.
            TField& cifra = t->FieldByName(QStringLiteral("CIFRA"));
            const QString novaCifra = CifraIndice(F.DBEdit4->text().trimmed());
            if (cifra.AsString() != novaCifra)
                cifra.SetAsString(novaCifra);
        } else {
            MessageDlg(QStringLiteral("Moeda Inválida"), mtWarning, mbOK);
            voltaFocoDetPagar(F.DBEdit4);
        }
        const QString formato = t->FieldByName(QStringLiteral("VALOR")).DisplayFormat;
        for (const char* c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"})
            t->FieldByName(QString::fromLatin1(c)).DisplayFormat = formato;
    }
    // The daily quote of a currency other than the configuration's two.
    const QString indice = t->FieldByName(QStringLiteral("CODIGO_INDICE")).AsString();
    const bool cotacao = !indice.isEmpty() && indice != LeConfiguracao(QStringLiteral("MOEDA_NACIONAL")).toString() &&
                         indice != LeConfiguracao(QStringLiteral("MOEDA_ESTRANGEIRA1")).toString();
    if (cotacao) {
        const QString texto = TQuery::Valor(
                                  QStringLiteral("/*PRG #4044*/ SELECT TO_CHAR(TRUNC(SYSDATE), 'DD/MM/YYYY') || ' - ' ||"
                                                 " TO_CHAR(NVL(KORVU_FIN.VALOR_INDICE(:INDICE, TRUNC(SYSDATE)), 0), 'FM9990D000') FROM DUAL"),
                                  {{QStringLiteral("INDICE"), t->FieldByName(QStringLiteral("CODIGO_INDICE")).Value()}})
                                  .toString();
        TField& f = t->FieldByName(QStringLiteral("COTACAO_DIA"));
        if (f.AsString() != texto && editandoDetPagar(t))
            f.SetAsString(texto);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{F.Label45, F.DBText28, F.Label46, F.DBText32})
        w->setVisible(cotacao);
    ConfiguraFechamentoCambio();
    F.HistoricoPagamento->AjustaLegendasMoeda();
}

void TAbaDocumentoPagar::ConfiguraFechamentoCambio()
{
    TQuery* t = F.MainTable;
    bool visivel = false;
    try {
        const QVariant nacional = TQuery::Valor(QStringLiteral("/*PRG #4044*/ SELECT MOEDA_NACIONAL FROM KORVU.CONFIG_KORVU"), {});
        visivel = !nacional.isNull() && t->FieldByName(QStringLiteral("CODIGO_INDICE")).AsString() != TField::VariantToString(nacional, ftInteger);
    } catch (const std::exception&) {
        visivel = false;
    }
    F.pnlFechamentoCambio->setVisible(visivel);
    if (visivel)
        return;
    // A title in the national currency has no exchange closing. Only a row the user edits is
    // cleared, and only when it holds one: showing a title never writes to it.
    TField& data = t->FieldByName(QStringLiteral("DATA_FECHAMENTO_CAMBIO"));
    TField& valor = t->FieldByName(QStringLiteral("VALOR_FECHAMENTO_CAMBIO"));
    if (!editandoDetPagar(t) || (data.IsNull() && valor.AsCurrency().IsZero()))
        return;
    data.Clear();
    valor.SetAsFloat(0);
    F.cxDBDateEdit1->DataToText();
    F.DBEdit3->DataToText();
}


void TAbaDocumentoPagar::Verifica_Titulos_Compensados()
{
    TF_Titulo_Pagar* lista = F.Lista();
    TQuery* titulo = lista && lista->Q_TituloPagar->Active() ? lista->Q_TituloPagar : F.MainTable;
    const QVariant chave = titulo ? titulo->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value() : QVariant();
    const int compensados =
        chave.isNull() ? 0 : TQuery::Valor(SqlTitulosCompensadosPagar(), {{QStringLiteral("CHAVE"), chave}}).toInt();
    F.pnlOrdemVenda->setVisible(compensados > 0);
}
