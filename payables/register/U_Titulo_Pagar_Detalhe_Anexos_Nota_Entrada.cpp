/*
 * Lists the attachments that SqlNotaEntradaAnexos returns for one incoming invoice and opens the
 * one clicked. The constructor sets up the query, its titles and the grid but loads nothing; Abre
 * supplies the invoice key and runs the query, so it has to come before AbreArquivo has a row to
 * work on.
 */
#include "payables/register/U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"

#include "framework/DBGrid.h"
#include "payables/register/AnexosPagar.h"
#include "platform/data/TDataSetModel.h"
#include "platform/data/TQuery.h"
#include "platform/ui/ExceptionGuard.h"

#include <QVBoxLayout>

TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(QWidget* parent) : TF_Single_Form(parent)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada"));
    setWindowTitle(QStringLiteral("Anexos da Nota de Entrada"));
    Q_NotaEntradaAnexos = new TQuery(this);
    Q_NotaEntradaAnexos->setObjectName(QStringLiteral("Q_NotaEntradaAnexos"));
    Q_NotaEntradaAnexos->SetSQLText(SqlNotaEntradaAnexos());
    // Field names are plain ASCII, so Latin-1 is enough for them; titles such as "Descrição" hold
    // accented letters and have to be read as UTF-8.
    for (const auto& [campo, titulo] : {std::pair{"ORIGEM", "Origem"}, std::pair{"DESCRICAO", "Descrição"}, std::pair{"NOME_ARQUIVO", "Arquivo"}})
        Q_NotaEntradaAnexos->DefineField(QString::fromLatin1(campo)).DisplayLabel = QString::fromUtf8(titulo);
    cxGridAnexos = new TDBGrid(Panel_Client);
    cxGridAnexos->setObjectName(QStringLiteral("cxGridAnexos"));
    cxGridAnexos->SetDataSet(Q_NotaEntradaAnexos);
    cxGridAnexos->Model()->SetColumns({QStringLiteral("ORIGEM"), QStringLiteral("DESCRICAO"), QStringLiteral("NOME_ARQUIVO")});
    // The file's column works as a link.
    connect(cxGridAnexos, &QAbstractItemView::clicked, this, Guarded([this](const QModelIndex& i) {
        // The index only tells which column was clicked. AbreArquivo then reads the dataset's
        // current row, not the row of the index.
        if (cxGridAnexos->ColumnFieldName(i.column()) == u"NOME_ARQUIVO")
            AbreArquivo();
    }));
    auto* l = new QVBoxLayout(Panel_Client);
    l->addWidget(cxGridAnexos);
    resize(760, 300);
}

TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::~TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada() = default;

bool TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::Abre(const QVariant& sequencialNotaEntrada)
{
    // The query is closed before the parameter changes and opened again after it, so the form can
    // be asked for another invoice. The result tells the caller whether there is anything to show.
    Q_NotaEntradaAnexos->Close();
    Q_NotaEntradaAnexos->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).Value = sequencialNotaEntrada;
    Q_NotaEntradaAnexos->Open();
    cxGridAnexos->AjustaColunas(360);
    return !Q_NotaEntradaAnexos->IsEmpty();
}

void TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::AbreArquivo()
{
    if (!Q_NotaEntradaAnexos->Active() || Q_NotaEntradaAnexos->IsEmpty())
        return;
    // TIPO and ID_ANEXO together identify the file. They come from the query although the grid has
    // no column for them, so they must stay in its SELECT.
    AbreAnexoNotaEntrada(Q_NotaEntradaAnexos->FieldByName(QStringLiteral("TIPO")).AsString(),
                         Q_NotaEntradaAnexos->FieldByName(QStringLiteral("ID_ANEXO")).Value());
}
