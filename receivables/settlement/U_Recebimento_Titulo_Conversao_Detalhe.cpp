#include "receivables/settlement/U_Recebimento_Titulo_Conversao_Detalhe.h"

#include "framework/DBEdit.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "shared/U_KORVU.h"

#include <QGridLayout>
#include <QLabel>

namespace {

TDBEdit* editConversao(QWidget* pai, const char* nome, int largura)
{
    auto* e = new TDBEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaximumWidth(largura);
    return e;
}

QLabel* rotuloConversao(QWidget* pai, const char* nome)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setStyleSheet(QStringLiteral("color: #00306e;"));
    return l;
}

QString nomeConversao(const char* tabela, const char* coluna, const char* chave, const QString& valor)
{
    return valor.trimmed().isEmpty() ? QString()
                                     : BuscaValor(QString::fromLatin1(tabela), QString::fromLatin1(coluna), QString::fromLatin1(chave), QString(), valor)
                                           .toString();
}

}  // namespace

TF_Recebimento_Titulo_Conversao_Detalhe::TF_Recebimento_Titulo_Conversao_Detalhe(QWidget* parent) : TF_DetailGrid2(parent)
{
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Conversao_Detalhe"));
    setWindowTitle(QStringLiteral("Detalhes Recebimento"));
    auto* g = new QGridLayout(Panel_Client);
    g->setContentsMargins(8, 8, 8, 8);
    g->setVerticalSpacing(4);
    DBEdit1 = editConversao(this, "DBEdit1", 140);
    DBText1 = rotuloConversao(this, "DBText1");
    DBEdit2 = editConversao(this, "DBEdit2", 80);
    DBEdit2->setReadOnly(true);
    Label30 = rotuloConversao(this, "Label30");
    DBEdit11 = editConversao(this, "DBEdit11", 60);
    Label_Local = rotuloConversao(this, "Label_Local");
    DBEdit30 = editConversao(this, "DBEdit30", 60);
    Label42 = rotuloConversao(this, "Label42");
    DBEdit12 = editConversao(this, "DBEdit12", 60);
    Label_Especie = rotuloConversao(this, "Label_Especie");
    DBEdit16 = editConversao(this, "DBEdit16", 80);
    DBEdit8 = editConversao(this, "DBEdit8", 80);
    DBEdit3 = editConversao(this, "DBEdit3", 100);
    Label4 = new QLabel(QStringLiteral("Empenho"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    DBEdit27 = editConversao(this, "DBEdit27", 60);
    Label36 = rotuloConversao(this, "Label36");
    DBEdit_Emissao = editConversao(this, "DBEdit_Emissao", 100);
    DuvuviDBDateTimeEdit2 = editConversao(this, "DuvuviDBDateTimeEdit2", 100);
    DuvuviDBDateTimeEdit3 = editConversao(this, "DuvuviDBDateTimeEdit3", 100);
    DBEdit_Valor = editConversao(this, "DBEdit_Valor", 120);
    DBEdit_Multa = editConversao(this, "DBEdit_Multa", 100);
    DBEdit_Mora = editConversao(this, "DBEdit_Mora", 100);
    DBEdit7 = editConversao(this, "DBEdit7", 80);
    DBDateEdit4 = editConversao(this, "DBDateEdit4", 100);
    DBEdit13 = editConversao(this, "DBEdit13", 60);
    DBEdit9 = editConversao(this, "DBEdit9", 100);
    DBEdit_Banco = editConversao(this, "DBEdit_Banco", 160);
    DBMemo1 = editConversao(this, "DBMemo1", 460);
    DBMemo1->setMaxLength(1024);
    Label_Origem = rotuloConversao(this, "Label_Origem");
    for (TDBEdit* e : {DBEdit_Valor, DBEdit_Multa, DBEdit_Mora, DBEdit7, DBEdit9})
        e->setAlignment(Qt::AlignRight);

    int r = 0;
    const auto linha = [&](const QString& a, QWidget* wa, QWidget* na, const QString& b = {}, QWidget* wb = nullptr, QWidget* nb = nullptr) {
        g->addWidget(new QLabel(a, this), r, 0);
        g->addWidget(wa, r, 1);
        if (na)
            g->addWidget(na, r, 2);
        if (wb) {
            g->addWidget(new QLabel(b, this), r, 3);
            g->addWidget(wb, r, 4);
            if (nb)
                g->addWidget(nb, r, 5);
        }
        ++r;
    };
    linha(QStringLiteral("Número"), DBEdit1, nullptr, QStringLiteral("Chave"), DBText1);
    linha(QStringLiteral("Cliente"), DBEdit2, Label30);
    linha(QStringLiteral("Local"), DBEdit11, Label_Local);
    linha(QStringLiteral("Empresa"), DBEdit30, Label42);
    linha(QStringLiteral("Espécie"), DBEdit12, Label_Especie, QStringLiteral("Agente"), DBEdit16);
    linha(QStringLiteral("Espécie Cobrança"), DBEdit8, nullptr, QStringLiteral("Banco"), DBEdit27, Label36);
    g->addWidget(Label4, r, 0);
    g->addWidget(DBEdit3, r++, 1);
    linha(QStringLiteral("Emissão"), DBEdit_Emissao, nullptr, QStringLiteral("Vencimento Original"), DuvuviDBDateTimeEdit2);
    linha(QStringLiteral("Vencimento"), DuvuviDBDateTimeEdit3, nullptr, QStringLiteral("Valor"), DBEdit_Valor);
    linha(QStringLiteral("Multa"), DBEdit_Multa, nullptr, QStringLiteral("Mora Diária"), DBEdit_Mora);
    linha(QStringLiteral("Desconto"), DBEdit7, nullptr, QStringLiteral("%  até"), DBDateEdit4);
    linha(QStringLiteral("Moeda"), DBEdit13, nullptr, QStringLiteral("Despesas"), DBEdit9);
    linha(QStringLiteral("Nº Título Banco"), DBEdit_Banco, nullptr, QStringLiteral("Origem"), Label_Origem);
    g->addWidget(new QLabel(QStringLiteral("Observação"), this), r, 0);
    g->addWidget(DBMemo1, r++, 1, 1, 5);
    g->setColumnStretch(2, 1);
    g->setColumnStretch(5, 1);
    g->setRowStretch(r, 1);
    FirstTabField = DBEdit11;

    DuvuviDBDateTimeEdit2->OnExit = [this](QObject*) { DuvuviDBDateTimeEdit2Exit(); };
    DBEdit11->OnExit = [this](QObject*) { DBEdit11Exit(); };
    DBEdit30->OnExit = [this](QObject*) { DBEdit30Exit(); };
    DBEdit12->OnExit = [this](QObject*) { DBEdit12Exit(); };
    DBEdit27->OnExit = [this](QObject*) { DBEdit27Exit(); };
    resize(760, 480);
}

void TF_Recebimento_Titulo_Conversao_Detalhe::FormShow()
{
    TF_DetailGrid2::FormShow();
    const struct { TDBEdit* e; const char* campo; } ligacoes[] = {
        {DBEdit1, "NUMERO_TITULO"}, {DBEdit2, "CODIGO_CLIENTE"}, {DBEdit11, "CODIGO_EMPRESA_LOCAL"}, {DBEdit30, "CODIGO_EMPRESA"},
        {DBEdit12, "CODIGO_ESPECIE"}, {DBEdit16, "CODIGO_REPRESENTANTE"}, {DBEdit8, "ID_ESPECIE_COBRANCA"}, {DBEdit3, "CODIGO_EMPENHO"},
        {DBEdit27, "CODIGO_BANCO"}, {DBEdit_Emissao, "DATA_EMISSAO"}, {DuvuviDBDateTimeEdit2, "DATA_VENCIMENTO_ORIGINAL"},
        {DuvuviDBDateTimeEdit3, "DATA_VENCIMENTO"}, {DBEdit_Valor, "VALOR"}, {DBEdit_Multa, "MULTA"}, {DBEdit_Mora, "MORA_DIARIA"},
        {DBEdit7, "DESCONTO"}, {DBDateEdit4, "DATA_DESCONTO"}, {DBEdit13, "CODIGO_INDICE"}, {DBEdit9, "DESPESAS"},
        {DBEdit_Banco, "NUMERO_TITULO_BANCO"}, {DBMemo1, "OBSERVACAO"}};
    for (const auto& l : ligacoes)
        if (l.e->DataSet() != MainTable)
            l.e->SetDataSource(MainTable, QString::fromLatin1(l.campo));
    AtualizaControlesDados(this);
    DBEdit11->setFocus();
    DBText1->setText(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsString());
    Label_Origem->setText(MainTable->FieldByName(QStringLiteral("ORIGEM")).AsString());
    Label30->setText(nomeConversao("KORVU_FIN.CLIENTE", "razao_social", "codigo_cliente", MainTable->FieldByName(QStringLiteral("CODIGO_CLIENTE")).AsString()));
    plano_contas_unificado = LeConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    Label4->setText(plano_contas_unificado != 0 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    Label_Local->setText(MainTable->FieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA_ORIGEM")).AsString());
    DBEdit30Exit();
    Label_Especie->setText(MainTable->FieldByName(QStringLiteral("DESCRICAO_ESPECIE_TITULO")).AsString());
    DBEdit27Exit();
    DuvuviDBDateTimeEdit3->setEnabled(MainTable->State() != dsInsert);
}

void TF_Recebimento_Titulo_Conversao_Detalhe::DuvuviDBDateTimeEdit2Exit()
{
    if (MainTable->State() != dsInsert)
        return;
    const TField& original = MainTable->FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL"));
    if (original.IsNull())
        return;
    MainTable->FieldByName(QStringLiteral("DATA_VENCIMENTO")).SetValue(original.Value());
    DuvuviDBDateTimeEdit3->DataToText();
    DuvuviDBDateTimeEdit3->setEnabled(false);
    DBEdit13->setFocus();
}

void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit11Exit()
{
    const QString nome = nomeConversao("KORVU_FIS.Empresa", "Razao_Social", "codigo_empresa",
                                       MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).AsString());
    if (MainTable->State() == dsInsert || MainTable->State() == dsEdit)
        MainTable->FieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA_ORIGEM")).SetAsString(nome);
    Label_Local->setText(nome);
}

void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit30Exit()
{
    Label42->setText(nomeConversao("KORVU_FIS.Empresa", "Razao_Social", "codigo_empresa", MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsString()));
}

void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit12Exit()
{
    const QString descricao = nomeConversao("KORVU_FIN.ESPECIE_TITULO", "Descricao", "Codigo_Especie",
                                            MainTable->FieldByName(QStringLiteral("CODIGO_ESPECIE")).AsString());
    if (MainTable->State() == dsInsert || MainTable->State() == dsEdit)
        MainTable->FieldByName(QStringLiteral("DESCRICAO_ESPECIE_TITULO")).SetAsString(descricao);
    Label_Especie->setText(descricao);
}

void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit27Exit()
{
    Label36->setText(nomeConversao("KORVU_FIN.Banco", "Nome", "codigo_banco", MainTable->FieldByName(QStringLiteral("CODIGO_BANCO")).AsString()));
}

void TF_Recebimento_Titulo_Conversao_Detalhe::Grava()
{
    ExecutaOnExit();
    TQuery* q = MainTable;
    const QString especie = q->FieldByName(QStringLiteral("CODIGO_ESPECIE")).AsString();
    q->FieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"))
        .SetValue(especie.isEmpty() ? QVariant()
                                    : BuscaValor(QStringLiteral("KORVU_FIN.ESPECIE_TITULO"), QStringLiteral("sequencial_especie_titulo"),
                                                 QStringLiteral("Codigo_especie"), QString(), especie));
    if (q->FieldByName(QStringLiteral("VALOR")).AsCurrency() <= Currency()) {
        DBEdit_Valor->setFocus();
        throw Exception(QStringLiteral("O valor do título deve ser maior que zero !"));
    }
    if (q->FieldByName(QStringLiteral("DATA_VENCIMENTO")).IsNull()) {
        DuvuviDBDateTimeEdit2->setFocus();
        throw Exception(QStringLiteral("Falta Data de Vencimento !"));
    }
    // The commitment of a new title is one of revenues ('R') or non-operating items ('I').
    const QString empenho = q->FieldByName(QStringLiteral("CODIGO_EMPENHO")).AsString();
    auto grupo = std::make_unique<TQuery>();
    grupo->SetSQLText(QStringLiteral("/*PRG# 8004*/ SELECT COUNT(*) N FROM KORVU_GER.EMPENHO E JOIN KORVU_GER.GRUPO_EMPENHO G"
                                     " ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO WHERE E.CODIGO_EMPENHO = :EMPENHO AND G.TIPO IN ('R', 'I')"));
    grupo->ParamByName(QStringLiteral("EMPENHO")).SetAsString(empenho);
    grupo->Open();
    if (empenho.isEmpty() || grupo->FieldByName(QStringLiteral("N")).AsInteger() == 0) {
        DBEdit3->setFocus();
        throw Exception(plano_contas_unificado != 0
                            ? QStringLiteral("A conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !")
                            : QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !"));
    }
    TF_DetailGrid2::Grava();
}
