/*
 * Builds two tabs of the receivable detail: the boletos issued for a title, and the Serasa
 * communications it takes part in. Each method creates its queries on the detail form, describes
 * their columns, then lays out grids and buttons on the tab page. The queries share one parameter,
 * the title's key, and show rows for that title once it is supplied. Widgets and queries are kept
 * in members of F, where the rest of the form reaches them.
 */
#include "receivables/register/AbasBoletoReceber.h"

#include "framework/C_DetailGridComum.h"
#include "framework/C_EntryGrid2.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "platform/core/Exception.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TDataSetModel.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "receivables/register/U_Titulo_Receber_Novo.h"
#include "receivables/register/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/register/U_Titulo_Receber_Novo_Detalhe_Interno.h"
#include "shared/U_KORVU.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TAbasBoletoReceber::TAbasBoletoReceber(TF_Titulo_Receber_Novo_Detalhe& detalhe) : TAbaDetalheReceber(detalhe, "AbasBoletoReceber") {}

// The query is created before the page because the grid is bound to it on creation.
void TAbasBoletoReceber::CriaBoleto()
{
    // Origin "A" reads as Faturamento; every other value, null included, reads as Manual. The
    // newest boleto comes first, and the key settles ties: of boletos 41 and 42 created in the
    // same second, 42 is listed first.
    F.qryTituloReceberBoleto = consultaAba(&F, "qryTituloReceberBoleto", QStringLiteral(
        "/*PRG# 4050*/ SELECT CASE WHEN ORIGEM = 'A' THEN 'Faturamento' ELSE 'Manual' END DESCRICAO_ORIGEM, DATA_CRIACAO, USUARIO_CRIACAO,"
        " VALOR_BOLETO, JUSTIFICATIVA, ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, BOLETO_IMPRESSO, NOME_ARQUIVO, ORIGEM"
        "  FROM KORVU_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"
        " ORDER BY DATA_CRIACAO DESC, ID_TITULO_RECEBER_BOLETO DESC"));
    // The second list names fields without a title, kept available for code that needs the key,
    // the file name or the printed flag. The ",0.00" mask gives 1234.5 a thousands separator and
    // two decimals.
    colunasAba(F.qryTituloReceberBoleto,
               {{"DESCRICAO_ORIGEM", "Origem", ""}, {"DATA_CRIACAO", "Criação", "dd/mm/yyyy hh:nn"}, {"USUARIO_CRIACAO", "Usuário", ""},
                {"VALOR_BOLETO", "Valor Boleto", ",0.00"}, {"JUSTIFICATIVA", "Justificativa", ""}},
               {"ID_TITULO_RECEBER_BOLETO", "SEQUENCIAL_TITULO_RECEBER", "BOLETO_IMPRESSO", "NOME_ARQUIVO", "ORIGEM"});
    {
        // The returned layout already holds the grid, so the button row added to it at the end
        // goes beneath. The list passed to linhaBotoesAba sets the order of the buttons.
        QVBoxLayout* l = paginaComGrade(F.TabBoleto, F.grdBoleto, "grdBoleto", F.qryTituloReceberBoleto);
        F.btnVisualizaBoleto = botaoAba(F.TabBoleto, "btnVisualizaBoleto", QStringLiteral("Visualizar"));
        F.btnEnvia = botaoAba(F.TabBoleto, "btnEnvia", QStringLiteral("Enviar"));
        F.btnNovoBoleto = botaoAba(F.TabBoleto, "btnNovoBoleto", QStringLiteral("Novo Boleto"));
        F.btnSubstituirBoleto = botaoAba(F.TabBoleto, "btnSubstituirBoleto", QStringLiteral("Substituir"));
        F.btnComplementar = botaoAba(F.TabBoleto, "btnComplementar", QStringLiteral("Complementar"));
        linhaBotoesAba(l, {F.btnVisualizaBoleto, F.btnEnvia, F.btnNovoBoleto, F.btnSubstituirBoleto, F.btnComplementar});
    }
}

// Lays out both sides of a communication: the titles that went in and the boletos that came out.
// The origin query finds the items that include this title, then goes back through their documents
// to list their other titles too. If title 10 shares boleto item 5 with 11 and 12, all three
// appear. DISTINCT keeps a title found in several such items to one row, and the left joins keep
// titles that have no species or index.
void TAbasBoletoReceber::CriaSerasa()
{
    // The titles communicated together with this one under a boleto item ("B") of a batch.
    F.Q_OrigemSerasa = consultaAba(&F, "Q_OrigemSerasa", QStringLiteral(
        "/*PRG #4050*/ SELECT DISTINCT T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_RECEBER, I.DESCRICAO DESCRICAO_INDICE, E.CODIGO_ESPECIE,"
        " T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR FROM KORVU_FIN.SERASA_PEFIN_ITEM_DOCUMENTO D"
        "  JOIN KORVU_FIN.SERASA_PEFIN_ITEM S ON S.ID_SERASA_PEFIN_ITEM = D.ID_SERASA_PEFIN_ITEM AND S.INDICADOR_TIPO_COMUNICADO = 'B'"
        "  JOIN KORVU_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = D.SEQUENCIAL_TITULO_RECEBER"
        "  LEFT JOIN KORVU_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
        "  LEFT JOIN KORVU_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE"
        " WHERE D.ID_SERASA_PEFIN_ITEM IN (SELECT X.ID_SERASA_PEFIN_ITEM FROM KORVU_FIN.SERASA_PEFIN_ITEM_DOCUMENTO X"
        "                                   WHERE X.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER)"
        " ORDER BY T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_RECEBER"));
    colunasAba(F.Q_OrigemSerasa,
               {{"CODIGO_EMPRESA", "Empresa", ""}, {"SEQUENCIAL_TITULO_RECEBER", "Chave", ""}, {"DESCRICAO_INDICE", "Índice", ""},
                {"CODIGO_ESPECIE", "Espécie", ""}, {"NUMERO_TITULO", "Número Título", ""}, {"DATA_VENCIMENTO", "Vencimento", "dd/mm/yyyy"},
                {"VALOR", "Valor", ",0.00"}});
    // The amount is declared as currency explicitly, so it is handled as money whatever numeric
    // type the database reports.
    F.Q_OrigemSerasa->DefineField(QStringLiteral("VALOR"), ftCurrency);
    // The boletos of those items, with their batch's closing. The form only shows them.
    F.Q_BoletoSerasa = consultaAba(&F, "Q_BoletoSerasa", QStringLiteral(
        "/*PRG #4050*/ SELECT S.CODIGO_EMPRESA, S.DATA_EMISSAO, S.DATA_VENCIMENTO, S.VALOR_BOLETO, S.ID_ESPECIE_COBRANCA, S.ID_SERASA_PEFIN_ITEM,"
        " S.SEQUENCIAL_TITULO_GERADO, S.NUMERO_TITULO, S.NUMERO_TITULO_BANCO, S.DATA_BASE, P.DATA_FECHAMENTO, P.USUARIO_FECHAMENTO,"
        " P.NUMERO_REMESSA FROM KORVU_FIN.SERASA_PEFIN_ITEM S"
        "  LEFT JOIN KORVU_FIN.SERASA_PEFIN P ON P.ID_SERASA_PEFIN = S.ID_SERASA_PEFIN"
        " WHERE S.INDICADOR_TIPO_COMUNICADO = 'B'"
        "   AND EXISTS (SELECT 1 FROM KORVU_FIN.SERASA_PEFIN_ITEM_DOCUMENTO D WHERE D.ID_SERASA_PEFIN_ITEM = S.ID_SERASA_PEFIN_ITEM"
        "                AND D.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER)"
        " ORDER BY S.ID_SERASA_PEFIN_ITEM"));
    // The query above tests the title with EXISTS instead of a join, so an item covering three
    // titles still gives one boleto row. An item whose batch row is absent remains listed, with
    // the closing fields and remittance number null.
    colunasAba(F.Q_BoletoSerasa,
               {{"CODIGO_EMPRESA", "Empresa", ""}, {"NUMERO_TITULO", "Número Título", ""}, {"NUMERO_TITULO_BANCO", "Número Título Banco", ""},
                {"DATA_EMISSAO", "Emissão", "dd/mm/yyyy"}, {"DATA_VENCIMENTO", "Vencimento", "dd/mm/yyyy"}, {"VALOR_BOLETO", "Valor", ",0.00"}},
               {"ID_ESPECIE_COBRANCA", "ID_SERASA_PEFIN_ITEM", "SEQUENCIAL_TITULO_GERADO", "DATA_BASE", "DATA_FECHAMENTO", "USUARIO_FECHAMENTO",
                "NUMERO_REMESSA"});
    F.Q_BoletoSerasa->DefineField(QStringLiteral("VALOR_BOLETO"), ftCurrency);
    {
        // Origin goes above destination, so the tab reads from the source titles down to the
        // boleto that gathers them. Both grids share this one layout, and the order of these calls
        // is their order on screen.
        auto* l = new QVBoxLayout(F.TabSerasa);
        gradeComTitulo(l, QStringLiteral("Origem"), F.grdOrigemSerasa, "grdOrigemSerasa", F.Q_OrigemSerasa);
        gradeComTitulo(l, QStringLiteral("Boleto Destino"), F.grdBoletoSerasa, "grdBoletoSerasa", F.Q_BoletoSerasa);
        // Aligned left so that the button keeps its natural width instead of stretching across the
        // tab.
        F.btnVisualizaBoletoSerasa = botaoAba(F.TabSerasa, "btnVisualizaBoletoSerasa", QStringLiteral("Visualizar Boleto"));
        l->addWidget(F.btnVisualizaBoletoSerasa, 0, Qt::AlignLeft);
    }
}
