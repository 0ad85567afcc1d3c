#include "host/forms/U_Enviar_Pagamento_Banco.h"

#include "host/forms/ConsultaForm.h"
#include "payments/remittance/ColunasArquivoPagamento.h"
#include "platform/components/TCheckCGC.h"
#include "platform/components/TCheckCPF.h"
#include "platform/core/Exception.h"
#include "platform/data/TDataSetModel.h"
#include "platform/data/TQuery.h"
#include "platform/ui/ExceptionGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QStringList>
#include <QTableView>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QString sqlArquivo()
{
    const QStringList payable = ColunasSqlPagaveis();
    const QStringList transferencia = ColunasSqlTransferencias();
    // The payment's count and total come from a one-row aggregate over the same items, made once,
    // not from a window over the wide rows (which would hold and copy every row once more).
    const QStringList payables{
        QStringLiteral("                  FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO I"),
        QStringLiteral("                  JOIN KORVU_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR"),
        QStringLiteral("                  LEFT JOIN KORVU_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE = I.ID_TITULO_PAGAR_MODALIDADE"),
        QStringLiteral("                  LEFT JOIN KORVU_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"),
        QStringLiteral("                  LEFT JOIN KORVU_FIN.BANCO BF ON BF.CODIGO_BANCO = ") + ExpressaoSqlPagavel(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))};
    const QString payablesWhere = QStringLiteral("                 WHERE I.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO");
    const QStringList transferencias{
        QStringLiteral("                  FROM KORVU_FIN.ITEM_PAGAMENTO_TRANSFERENCIA X"),
        QStringLiteral("                  JOIN KORVU_FIN.PAGAMENTO_ELETRONICO PO ON PO.SEQUENCIAL_PAGAMENTO = X.SEQUENCIAL_PAGAMENTO"),
        QStringLiteral("                  JOIN KORVU_FIN.CONTA_CORRENTE CO ON CO.SEQUENCIAL_CONTA_CORRENTE = PO.SEQUENCIAL_CONTA_CORRENTE"),
        QStringLiteral("                  JOIN KORVU_FIN.CONTA_CORRENTE CD ON CD.SEQUENCIAL_CONTA_CORRENTE = X.SEQUENCIAL_CONTA_CORRENTE_DESTINO"),
        QStringLiteral("                  LEFT JOIN KORVU_FIS.EMPRESA ED ON ED.CODIGO_EMPRESA = CD.CODIGO_EMPRESA"),
        QStringLiteral("                  LEFT JOIN KORVU_FIN.BANCO BD ON BD.CODIGO_BANCO = CD.CODIGO_BANCO")};
    const QString transferenciasWhere = QStringLiteral("                 WHERE X.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO");
    const QString totais = QStringLiteral(",\n       S.QTD_PAGAMENTOS, S.VALOR_TOTAL");
    const QString comTotais = QStringLiteral("                 CROSS JOIN S");
    // Each part in item order (the index on the payment gives the payables in that order, so
    // nothing is sorted); the payables come first, then the transfers.
    QStringList sql;
    sql << QStringLiteral("/*PRG #7326*/")
        << QStringLiteral("WITH S AS (SELECT COUNT(*) QTD_PAGAMENTOS, SUM(W.VALOR_BRUTO) VALOR_TOTAL")
        << QStringLiteral("             FROM (SELECT %1 VALOR_BRUTO").arg(ExpressaoSqlPagavel(QStringLiteral("VALOR_BRUTO")))
        // The supplier and its bank join on their keys: they add no row and no value to the total.
        << payables.mid(0, 3) << payablesWhere
        << QStringLiteral("                   UNION ALL")
        << QStringLiteral("                   SELECT X.VALOR")
        << transferencias << transferenciasWhere
        << QStringLiteral("                  ) W)")
        << QStringLiteral("SELECT V.*")
        << QStringLiteral("  FROM (SELECT * FROM (SELECT")
        << payable.join(QStringLiteral(",\n")) + totais
        << payables << comTotais << payablesWhere
        << QStringLiteral("                 ORDER BY I.SEQUENCIAL_ITEM_PAGAMENTO)")
        << QStringLiteral("        UNION ALL")
        << QStringLiteral("        SELECT * FROM (SELECT")
        << transferencia.join(QStringLiteral(",\n")) + totais
        << transferencias << comTotais << transferenciasWhere
        << QStringLiteral("                 ORDER BY X.SEQUENCIAL_ITEM_PAGAMENTO)) V");
    return sql.join(u'\n');
}

const char* const kSqlPagamento =
    "/*PRG #7326*/\n"
    "SELECT P.SEQUENCIAL_PAGAMENTO, P.DATA_PAGAMENTO, TO_CHAR(P.DATA_PAGAMENTO, 'YYYYMMDD') DATA_PAGAMENTO_ARQUIVO,\n"
    "       P.NUMERO_PAGAMENTO, E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, P.SEQUENCIAL_CONTA_CORRENTE, C.CODIGO_BANCO,\n"
    "       B.LEIAUTE_PAGFOR, TRIM(B.REMESSA_PAGAMENTO_ELETRONICO) REMESSA_PAGAMENTO_ELETRONICO, P.SITUACAO,\n"
    "       P.NOME_ARQUIVO, P.DESCRICAO,\n"
    // 1 when a payable of the payment is paid by PIX: the search stops at the first.
    "       CASE WHEN EXISTS (SELECT 1 FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO IP\n"
    "          JOIN KORVU_FIN.TITULO_PAGAR TP ON TP.SEQUENCIAL_TITULO_PAGAR = IP.SEQUENCIAL_TITULO_PAGAR\n"
    "          LEFT JOIN KORVU_FIN.TITULO_PAGAR_MODALIDADE MP ON MP.ID_TITULO_PAGAR_MODALIDADE = IP.ID_TITULO_PAGAR_MODALIDADE\n"
    "         WHERE IP.SEQUENCIAL_PAGAMENTO = P.SEQUENCIAL_PAGAMENTO\n"
    "           AND NVL(MP.MODALIDADE_PAGAMENTO, TP.MODALIDADE_PAGAMENTO) IN ('45', '47')) THEN 1 ELSE 0 END REMESSA_PIX\n"
    "  FROM KORVU_FIN.PAGAMENTO_ELETRONICO P\n"
    "  JOIN KORVU_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = P.SEQUENCIAL_CONTA_CORRENTE\n"
    "  JOIN KORVU_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO\n"
    "  LEFT JOIN KORVU_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
    " WHERE P.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO";

const char* const kSqlParametro =
    "/*PRG #7326*/\n"
    "SELECT B.NOME BANCO,\n"
    "       SUBSTR(REPLACE(E.CEP, '-', ''), 1, 5) CEP, SUBSTR(REPLACE(E.CEP, '-', ''), 6, 4) COMPLEMENTO_CEP,\n"
    "       E.CIDADE, E.UF, E.ENDERECO || ' ' || E.NUMERO ENDERECO, E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,\n"
    "       C.CNPJ CNPJ_EMPRESA, DECODE(LENGTH(KORVU_FIN.PKG_PAGAMENTO_ELETRONICO.SOMENTE_DIGITOS(C.CNPJ)), 14, '02', '01') TIPO_INSCRICAO_EMPRESA,\n"
    "       C.CODIGO_AGENCIA, C.DIGITO_AGENCIA, C.CODIGO_BANCO, C.NUMERO_CONTA, C.DIGITO_CONTA,\n"
    "       CASE WHEN LENGTH(C.DIGITO_CONTA) > 1 THEN C.NUMERO_CONTA || SUBSTR(C.DIGITO_CONTA, 1, LENGTH(C.DIGITO_CONTA) - 1)\n"
    "            ELSE C.NUMERO_CONTA END NUMERO_CONTA_HSBC,\n"
    "       CASE WHEN LENGTH(C.DIGITO_CONTA) > 1 THEN SUBSTR(C.DIGITO_CONTA, LENGTH(C.DIGITO_CONTA), 1)\n"
    "            ELSE C.DIGITO_CONTA END DIGITO_CONTA_HSBC,\n"
    "       C.CODIGO_CONVENIO_PAGAMENTO, C.IDENTIFICACAO_EMPRESA, C.CONTA_COMPLEMENTAR,\n"
    "       SUBSTR(TO_CHAR(C.CODIGO_BANCO), 1, 3) || SUBSTR(C.CODIGO_AGENCIA, 1, 5) || LPAD(C.IDENTIFICACAO_EMPRESA, 12, '0') CODIGO_CONVENIO_SANTANDER,\n"
    "       B.DENSIDADE_GRAVACAO_PAGFOR, B.VERSAO_LEIAUTE_ARQUIVO_PAGFOR, B.VERSAO_LEIAUTE_LOTE_PAGFOR,\n"
    "       NVL(:DIRETORIO_REMESSA, PG.DIRETORIO_ARQUIVO_REMESSA) DIRETORIO_ARQUIVO_REMESSA,\n"
    "       PG.DIRETORIO_ARQUIVO_RETORNO, PG.NUMERO_PAGAMENTO, PG.SEQUENCIAL_PAGA_ELETRONICO\n"
    "  FROM KORVU_FIN.CONTA_CORRENTE C\n"
    "  JOIN KORVU_FIN.PARAMETRO_PAGAMENTO_ELETRONICO PG ON PG.SEQUENCIAL_CONTA_CORRENTE = C.SEQUENCIAL_CONTA_CORRENTE\n"
    "  LEFT JOIN KORVU_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO\n"
    "  LEFT JOIN KORVU_FIS.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
    " WHERE C.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE";

// One more than the greatest two-digit ending of the day's file names; 0 for the first.
const char* const kSqlRemessa =
    "/*PRG #7326*/\n"
    "SELECT NVL(MAX(TO_NUMBER(SUBSTR(NOME_ARQUIVO, LENGTH(NOME_ARQUIVO) - 1, 2))) + 1, 0) REMESSA\n"
    "  FROM KORVU_FIN.PAGAMENTO_ELETRONICO\n"
    " WHERE TRUNC(DATA_PAGAMENTO) = TRUNC(:data)\n"
    "   AND LENGTH(NOME_ARQUIVO) >= 2\n"
    "   AND TRANSLATE(SUBSTR(NOME_ARQUIVO, LENGTH(NOME_ARQUIVO) - 1, 2), '0123456789', '..........') = '..'";

// One row per service type and modality of the payment (the UNION takes out the repeated pairs;
// the payables' pairs are taken out first, so that TO_CHAR runs once a pair, not once a payable).
const char* const kSqlLote =
    "/*PRG #7863*/\n"
    "SELECT L.FINALIDADE_DOC, L.MODALIDADE_PAGAMENTO,\n"
    "       ROW_NUMBER() OVER (ORDER BY L.MODALIDADE_PAGAMENTO, L.FINALIDADE_DOC) NUMERO_LOTE,\n"
    "       COUNT(*) OVER () QTDE_LOTES\n"
    "  FROM (SELECT TO_CHAR(D.FINALIDADE_DOC) FINALIDADE_DOC, D.MODALIDADE_PAGAMENTO\n"
    "          FROM (SELECT DISTINCT NVL(M.FINALIDADE_DOC, T.FINALIDADE_DOC) FINALIDADE_DOC,\n"
    "                       NVL(M.MODALIDADE_PAGAMENTO, T.MODALIDADE_PAGAMENTO) MODALIDADE_PAGAMENTO\n"
    "                  FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO I\n"
    "                  JOIN KORVU_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR\n"
    "                  LEFT JOIN KORVU_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE = I.ID_TITULO_PAGAR_MODALIDADE\n"
    "                 WHERE I.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO) D\n"
    "        UNION\n"
    "        SELECT TO_CHAR(X.FINALIDADE_DOC), X.MODALIDADE_PAGAMENTO\n"
    "          FROM KORVU_FIN.ITEM_PAGAMENTO_TRANSFERENCIA X\n"
    "         WHERE X.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO) L";

// The grid's payments: bank and its name, layout, state in words, number of rows and total.
const char* const kSqlLista =
    "/*PRG #7326*/\n"
    "SELECT P.SEQUENCIAL_PAGAMENTO, P.NUMERO_PAGAMENTO, C.CODIGO_BANCO, B.NOME NOME_BANCO, B.LEIAUTE_PAGFOR,\n"
    "       P.DATA_PAGAMENTO, DECODE(P.SITUACAO, 'A', 'Aberto', 'E', 'Enviado', P.SITUACAO) SITUACAO_TEXTO,\n"
    "       P.SITUACAO, P.NOME_ARQUIVO, P.DESCRICAO,\n"
    "       (SELECT COUNT(*) FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO I WHERE I.SEQUENCIAL_PAGAMENTO = P.SEQUENCIAL_PAGAMENTO)\n"
    "     + (SELECT COUNT(*) FROM KORVU_FIN.ITEM_PAGAMENTO_TRANSFERENCIA X WHERE X.SEQUENCIAL_PAGAMENTO = P.SEQUENCIAL_PAGAMENTO) QTDE_TITULOS,\n"
    "       NVL((SELECT SUM(NVL(M.VALOR, T.VALOR)) FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO I\n"
    "              JOIN KORVU_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR\n"
    "              LEFT JOIN KORVU_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE = I.ID_TITULO_PAGAR_MODALIDADE\n"
    "             WHERE I.SEQUENCIAL_PAGAMENTO = P.SEQUENCIAL_PAGAMENTO), 0)\n"
    "     + NVL((SELECT SUM(X.VALOR) FROM KORVU_FIN.ITEM_PAGAMENTO_TRANSFERENCIA X WHERE X.SEQUENCIAL_PAGAMENTO = P.SEQUENCIAL_PAGAMENTO), 0) VALOR_TOTAL\n"
    "  FROM KORVU_FIN.PAGAMENTO_ELETRONICO P\n"
    "  JOIN KORVU_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = P.SEQUENCIAL_CONTA_CORRENTE\n"
    "  LEFT JOIN KORVU_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO\n"
    " WHERE (:SITUACAO = '*' OR P.SITUACAO = :SITUACAO)\n"
    "   AND TRUNC(P.DATA_PAGAMENTO) BETWEEN TRUNC(:DATA_INICIAL) AND TRUNC(:DATA_FINAL)\n"
    " ORDER BY P.SEQUENCIAL_PAGAMENTO";

struct TColunaGrade {
    const char* nome;
    const char* titulo;
    const char* formato;
};

const TColunaGrade kGrade[] = {
    {"SEQUENCIAL_PAGAMENTO", "Pagamento", ""},
    {"CODIGO_BANCO", "Banco", ""},
    {"NOME_BANCO", "Nome do banco", ""},
    {"LEIAUTE_PAGFOR", "Leiaute", ""},
    {"DATA_PAGAMENTO", "Data pagamento", "dd/mm/yyyy"},
    {"SITUACAO_TEXTO", "Situação", ""},
    {"QTDE_TITULOS", "Títulos", ""},
    {"VALOR_TOTAL", "Total", "#,##0.00"},
    {"NOME_ARQUIVO", "Arquivo", ""},
    {"DESCRICAO", "Descrição", ""},
};

const TColunaGrade kGradeTitulos[] = {
    {"NUMERO_TITULO", "Título", ""},
    {"RAZAO_SOCIAL_FORNECEDOR", "Favorecido", ""},
    {"MODALIDADE_PAGAMENTO", "Modalidade", ""},
    {"DESCRICAO_MODALIDADE", "Descrição da modalidade", ""},
    {"DATA_VENCIMENTO_SEM_FORMATO", "Vencimento", "dd/mm/yyyy"},
    {"VALOR_BRUTO", "Valor", "#,##0.00"},
};

template <std::size_t N>
void rotula(TQuery& q, TDataSetModel& modelo, const TColunaGrade (&colunas)[N])
{
    QStringList nomes;
    for (const TColunaGrade& c : colunas) {
        nomes << QLatin1String(c.nome);
        if (TField* f = q.FindField(QLatin1String(c.nome))) {
            f->DisplayLabel = QString::fromUtf8(c.titulo);
            f->DisplayFormat = QString::fromUtf8(c.formato);
        }
    }
    modelo.SetColumns(nomes);
}

QTableView* novaGrade(QWidget* parent, TDataSetModel* modelo)
{
    auto* g = new QTableView(parent);
    g->setModel(modelo);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setAlternatingRowColors(true);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 8);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

QToolButton* botaoTela(QWidget* parent, const QString& texto, const QString& dica)
{
    auto* b = new QToolButton(parent);
    b->setText(texto);
    b->setToolTip(dica);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumHeight(28);
    return b;
}

// Enter on the payments grid sends the current payment.
class TEnterEnvia : public QObject {
public:
    TEnterEnvia(QObject* parent, std::function<void()> envia) : QObject(parent), envia_(std::move(envia)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                envia_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> envia_;
};

}  // namespace

TF_Enviar_Pagamento_Banco::TF_Enviar_Pagamento_Banco(QWidget* parent, const QString& databaseName, Tela tela)
    : QDialog(parent), databaseName_(databaseName)
{
    Q_Pagamento = NovaConsultaForm(this, databaseName, QString::fromUtf8(kSqlPagamento));
    Q_Parametro = NovaConsultaForm(this, databaseName, QString::fromUtf8(kSqlParametro));
    Q_Arquivo = NovaConsultaForm(this, databaseName, sqlArquivo());
    Q_Remessa = NovaConsultaForm(this, databaseName, QString::fromUtf8(kSqlRemessa));
    Q_Lote = NovaConsultaForm(this, databaseName, QString::fromUtf8(kSqlLote));
    SQLArquivo = Q_Arquivo->SQLText();
    Q_Lista = NovaConsultaForm(this, databaseName, QString::fromUtf8(kSqlLista));
    Q_Titulos = NovaConsultaForm(this, databaseName, SQLArquivo);
    setWindowTitle(QStringLiteral("Enviar Pagamento ao Banco"));
    if (tela == ComTela)
        MontaTela();
}

void TF_Enviar_Pagamento_Banco::GaranteTela()
{
    if (!Grade)
        MontaTela();
}

void TF_Enviar_Pagamento_Banco::MontaTela()
{
    resize(1100, 680);
    modelo_ = new TDataSetModel(Q_Lista, this);
    modeloTitulos_ = new TDataSetModel(Q_Titulos, this);
    Grade = novaGrade(this, modelo_);
    Grade->setObjectName(QStringLiteral("Grade"));
    GradeTitulos = novaGrade(this, modeloTitulos_);
    GradeTitulos->setObjectName(QStringLiteral("GradeTitulos"));
    GradeTitulos->setFocusPolicy(Qt::ClickFocus);

    C_Situacao = new QComboBox(this);
    C_Situacao->addItem(QStringLiteral("Todos"), QStringLiteral("*"));
    C_Situacao->addItem(QStringLiteral("Abertos"), QStringLiteral("A"));
    C_Situacao->addItem(QStringLiteral("Enviados"), QStringLiteral("E"));
    CB_Periodo = new QCheckBox(QStringLiteral("&Período de"), this);
    const QDate hoje = QDate::currentDate();
    E_DataInicial = new QDateEdit(QDate(hoje.year(), hoje.month(), 1), this);
    E_DataFinal = new QDateEdit(QDate(hoje.year(), hoje.month(), 1).addMonths(1).addDays(-1), this);
    for (QDateEdit* e : {E_DataInicial, E_DataFinal}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        e->setEnabled(false);
    }
    B_Atualizar = botaoTela(this, QStringLiteral("Atuali&zar"), QStringLiteral("Ler de novo os pagamentos (F5)"));

    E_Pasta = new QLineEdit(this);
    E_Pasta->setPlaceholderText(QStringLiteral("Diretório de remessa da conta"));
    B_Pasta = botaoTela(this, QStringLiteral("Esco&lher..."), QStringLiteral("Escolher a pasta onde o arquivo é gravado"));
    B_AbrirPasta = botaoTela(this, QStringLiteral("Abrir pasta"), QStringLiteral("Abrir a pasta do arquivo gerado"));
    B_AbrirPasta->setVisible(false);
    B_Enviar = botaoTela(this, QStringLiteral("&Enviar ao banco"), QStringLiteral("Gerar o arquivo de remessa do pagamento selecionado (Enter)"));
    B_Leiaute = botaoTela(this, QStringLiteral("Mudar lei&aute..."), QStringLiteral("Mudar o leiaute de pagamento do banco selecionado"));
    QFont negrito = B_Enviar->font();
    negrito.setBold(true);
    B_Enviar->setFont(negrito);

    auto* rotuloSituacao = new QLabel(QStringLiteral("&Situação"), this);
    rotuloSituacao->setBuddy(C_Situacao);
    auto* filtros = new QHBoxLayout;
    filtros->addWidget(rotuloSituacao);
    filtros->addWidget(C_Situacao);
    filtros->addSpacing(16);
    filtros->addWidget(CB_Periodo);
    filtros->addWidget(E_DataInicial);
    filtros->addWidget(new QLabel(QStringLiteral("a"), this));
    filtros->addWidget(E_DataFinal);
    filtros->addSpacing(16);
    filtros->addWidget(B_Atualizar);
    filtros->addStretch();
    filtros->addWidget(B_Leiaute);
    filtros->addWidget(B_Enviar);

    auto* rotuloPasta = new QLabel(QStringLiteral("Pasta de saída"), this);
    rotuloPasta->setBuddy(E_Pasta);
    auto* pasta = new QHBoxLayout;
    pasta->addWidget(rotuloPasta);
    pasta->addWidget(E_Pasta, 1);
    pasta->addWidget(B_Pasta);
    pasta->addWidget(B_AbrirPasta);

    L_Titulos = new QLabel(QStringLiteral("Títulos do pagamento"), this);
    auto* baixo = new QWidget(this);
    auto* baixoLayout = new QVBoxLayout(baixo);
    baixoLayout->setContentsMargins(0, 0, 0, 0);
    baixoLayout->addWidget(L_Titulos);
    baixoLayout->addWidget(GradeTitulos, 1);
    auto* divisao = new QSplitter(Qt::Vertical, this);
    divisao->addWidget(Grade);
    divisao->addWidget(baixo);
    divisao->setStretchFactor(0, 3);
    divisao->setStretchFactor(1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filtros);
    layout->addWidget(divisao, 1);
    layout->addLayout(pasta);

    auto enviar = [this] {
        if (OnEnviar)
            OnEnviar();
    };
    Grade->installEventFilter(new TEnterEnvia(Grade, enviar));
    connect(Grade, &QTableView::doubleClicked, this, enviar);
    connect(B_Enviar, &QToolButton::clicked, this, enviar);
    connect(B_Leiaute, &QToolButton::clicked, this, [this] {
        if (OnLeiaute)
            OnLeiaute();
    });
    connect(B_Atualizar, &QToolButton::clicked, this, Guarded([this] { AbreLista(); }));
    connect(C_Situacao, &QComboBox::currentIndexChanged, this, Guarded([this] { AbreLista(); }));
    connect(CB_Periodo, &QCheckBox::toggled, this, Guarded([this](bool marcado) {
        E_DataInicial->setEnabled(marcado);
        E_DataFinal->setEnabled(marcado);
        AbreLista();
    }));
    connect(E_DataInicial, &QDateEdit::dateChanged, this, Guarded([this] { AbreLista(); }));
    connect(E_DataFinal, &QDateEdit::dateChanged, this, Guarded([this] { AbreLista(); }));
    connect(B_Pasta, &QToolButton::clicked, this, [this] {
        const QString escolhida = QFileDialog::getExistingDirectory(this, QStringLiteral("Pasta de saída"), PastaSaida());
        if (!escolhida.isEmpty())
            DefinePastaSaida(escolhida);
    });
    connect(B_AbrirPasta, &QToolButton::clicked, this, [this] {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(arquivoEnviado_).absolutePath()));
    });
    connect(Grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, Guarded([this](const QModelIndex& atual) {
        if (atual.isValid() && atual.row() != Q_Lista->RecNo() - 1)
            Q_Lista->SetRecNo(atual.row() + 1);
        AtualizaTitulos();
    }));
}

void TF_Enviar_Pagamento_Banco::AbreLista()
{
    GaranteTela();
    const int atual = PagamentoSelecionado();
    Q_Lista->Close();
    Q_Lista->ParamByName(QStringLiteral("SITUACAO")).SetAsString(C_Situacao->currentData().toString());
    const bool periodo = CB_Periodo->isChecked();
    Q_Lista->ParamByName(QStringLiteral("DATA_INICIAL")).SetAsDate(periodo ? E_DataInicial->date() : QDate(1900, 1, 1));
    Q_Lista->ParamByName(QStringLiteral("DATA_FINAL")).SetAsDate(periodo ? E_DataFinal->date() : QDate(9999, 12, 31));
    Q_Lista->Open();
    rotula(*Q_Lista, *modelo_, kGrade);
    Grade->resizeColumnsToContents();
    if (atual > 0 && Q_Lista->Locate(QStringLiteral("SEQUENCIAL_PAGAMENTO"), atual))
        SelecionaPagamento(atual);
    else if (!Q_Lista->IsEmpty())
        SelecionaPagamento(Q_Lista->FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).AsInteger());
    else
        AtualizaTitulos();
}

int TF_Enviar_Pagamento_Banco::PagamentoSelecionado() const
{
    if (!Q_Lista->Active() || Q_Lista->IsEmpty())
        return 0;
    return Q_Lista->FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).AsInteger();
}

int TF_Enviar_Pagamento_Banco::BancoSelecionado() const
{
    return PagamentoSelecionado() ? Q_Lista->FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger() : 0;
}

QString TF_Enviar_Pagamento_Banco::LeiauteSelecionado() const
{
    return PagamentoSelecionado() ? Q_Lista->FieldByName(QStringLiteral("LEIAUTE_PAGFOR")).AsString() : QString();
}

void TF_Enviar_Pagamento_Banco::SelecionaPagamento(int sequencialPagamento)
{
    GaranteTela();
    if (!Q_Lista->Active() || !Q_Lista->Locate(QStringLiteral("SEQUENCIAL_PAGAMENTO"), sequencialPagamento))
        return;
    const int linha = Q_Lista->RecNo() - 1;
    Grade->selectionModel()->setCurrentIndex(modelo_->index(linha, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    Grade->scrollTo(modelo_->index(linha, 0));
    AtualizaTitulos();
}

void TF_Enviar_Pagamento_Banco::AtualizaTitulos()
{
    Q_Titulos->Close();
    const int pagamento = PagamentoSelecionado();
    B_Enviar->setEnabled(pagamento > 0);
    B_Leiaute->setEnabled(pagamento > 0);
    if (pagamento == 0) {
        L_Titulos->setText(QStringLiteral("Nenhum pagamento na lista"));
        return;
    }
    Q_Titulos->ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).SetAsInteger(pagamento);
    if (TParam* data = Q_Titulos->Params.FindParam(QStringLiteral("DATA_PAGAMENTO")))
        data->SetAsString(Q_Lista->FieldByName(QStringLiteral("DATA_PAGAMENTO")).AsDate().toString(Qt::ISODate));
    Q_Titulos->Open();
    rotula(*Q_Titulos, *modeloTitulos_, kGradeTitulos);
    GradeTitulos->resizeColumnsToContents();
    L_Titulos->setText(QStringLiteral("Títulos do pagamento %1 (%2)").arg(pagamento).arg(Q_Titulos->RecordCount()));
}

QString TF_Enviar_Pagamento_Banco::PastaSaida() const { return E_Pasta ? E_Pasta->text().trimmed() : QString(); }

void TF_Enviar_Pagamento_Banco::DefinePastaSaida(const QString& pasta)
{
    GaranteTela();
    E_Pasta->setText(QDir::toNativeSeparators(pasta));
}

void TF_Enviar_Pagamento_Banco::DefineArquivoEnviado(const QString& caminho)
{
    GaranteTela();
    arquivoEnviado_ = caminho;
    B_AbrirPasta->setVisible(!caminho.isEmpty());
    B_AbrirPasta->setToolTip(caminho.isEmpty() ? QString() : QStringLiteral("Abrir a pasta de %1").arg(caminho));
}

QString TF_Enviar_Pagamento_Banco::ExtensaoArquivo() const
{
    return Q_Pagamento->Active() && Q_Pagamento->FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger() == 33
               ? QStringLiteral(".TXT")
               : QStringLiteral(".REM");
}

bool TF_Enviar_Pagamento_Banco::ConfirmaReenvio()
{
    if (Q_Pagamento->FieldByName(QStringLiteral("SITUACAO")).AsString() != u"E")
        return true;
    const QString nome = Q_Pagamento->FieldByName(QStringLiteral("NOME_ARQUIVO")).AsString().trimmed();
    const QString arquivo = nome.isEmpty() ? QStringLiteral("(sem nome registrado)") : nome + ExtensaoArquivo();
    const QString texto = QStringLiteral("O pagamento %1 já foi enviado ao banco no arquivo %2.\n"
                                         "Deseja gerar um novo arquivo e enviá-lo novamente?")
                              .arg(Q_Pagamento->FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).AsInteger())
                              .arg(arquivo);
    return MessageDlg(texto, mtConfirmation, mbYesNo, 0, mbNo) == mrYes;
}

TF_Enviar_Pagamento_Banco::~TF_Enviar_Pagamento_Banco() = default;

void TF_Enviar_Pagamento_Banco::AbrePagamento(int sequencialPagamento, const QString& diretorioRemessa)
{
    Q_Pagamento->Close();
    Q_Pagamento->ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).SetAsInteger(sequencialPagamento);
    Q_Pagamento->Open();
    if (Q_Pagamento->IsEmpty())
        throw Exception(QStringLiteral("Pagamento eletrônico %1 não encontrado!").arg(sequencialPagamento));

    Q_Parametro->Close();
    Q_Parametro->ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
        .SetAsInteger(Q_Pagamento->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsInteger());
    Q_Parametro->ParamByName(QStringLiteral("DIRETORIO_REMESSA")).SetAsString(diretorioRemessa);
    Q_Parametro->Open();

    Q_Arquivo->Close();
    Q_Arquivo->SetSQLText(SQLArquivo);
    // Bound, not opened: the CNAB 240 writers open it when they write the batches (the others never
    // read it), and opening it here read every payable of the payment once more.
    Q_Lote->Close();
    Q_Lote->ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).SetAsInteger(sequencialPagamento);
    Q_Remessa->Close();
}

TF_Enviar_Pagamento_Banco_Senha::TF_Enviar_Pagamento_Banco_Senha(QWidget* parent)
    : QDialog(parent)
{
    OpenDialog1 = std::make_unique<TOpenDialog>();
    CheckCGC1 = new TCheckCGC(this);
    CheckCPF1 = new TCheckCPF(this);
    OpenDialog1->DefaultExt = QStringLiteral("REM");
    OpenDialog1->Filter = QStringLiteral("Arquivos de remessa (*.REM)|*.REM|Todos os arquivos (*.*)|*.*");
    setWindowTitle(QStringLiteral("Confirmação de Senha"));
}

TF_Enviar_Pagamento_Banco_Senha::~TF_Enviar_Pagamento_Banco_Senha() = default;

void TF_Enviar_Pagamento_Banco_Senha::ZeraContadores()
{
    ValorTotalGerado = Currency();
    ValorTotalPagamento = Currency();
    QuantidadeRegistrosLote = 0;
    QuantidadeRegistrosArquivo = 0;
}

void LimpaLogRemessa(const QString& databaseName)
{
    TQuery q;
    q.DatabaseName = databaseName;
    q.SetSQLText(QStringLiteral("/*PRG #7326*/ DELETE FROM KORVU_FIN.LOG_REMESSA_PAGFOR"));
    q.ExecSQL();
}
