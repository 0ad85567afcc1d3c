// AbaFavorecidoPagar: see its header.
#include "payables/register/AbaFavorecidoPagar.h"

#include "payables/register/U_Titulo_Pagar_Detalhe.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Interno.h"
#include "framework/C_DetailGrid5.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "framework/U_Preview.h"
#include "payables/register/AbaDistribuicaoPagar.h"
#include "payables/register/AbaDocumentoPagar.h"
#include "payables/register/AbaFavorecidoPagar.h"
#include "payables/register/AbaHistoricoPagamento.h"
#include "payables/register/AbaModalidadePagar.h"
#include "payables/register/AbasDependentesPagar.h"
#include "payables/register/AbasHistoricoPagar.h"
#include "payables/register/AnexosPagar.h"
#include "payables/register/EventosCustoPagar.h"
#include "payables/register/EventosOcorrenciaPagar.h"
#include "payables/register/HistoricoPagar.h"
#include "payables/register/RegrasOcorrenciaPagar.h"
#include "shared/RegrasValoresPagar.h"
#include "payables/register/RelatorioHistoricoPagamento.h"
#include "payables/register/U_GerarParcelasContasPagar.h"
#include "payables/register/U_Titulo_Pagar.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Custo.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "payables/register/U_Titulo_Pagar_Ocorrencia.h"
#include "payables/register/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/core/Exception.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TDataSetModel.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "shared/U_KORVU.h"

#include <QAction>
#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>


namespace {

// Picks the party that receives a payable's payment among the account holders registered for its
// supplier, and copies that party's document and bank account into the title's row. The list below
// serves the search and joins FORNECEDOR twice: F is the title's supplier, FV the holder of the
// account. A choice in the search and a typed code both end in the field's exit, which looks the
// code up, writes the derived fields into F.MainTable and then sets the document's label and mask.
// The supplier has to be filled in first, since both queries filter by it.
const QString kSqlFavorecidosDetPagar = QStringLiteral(
    "/*PRG #4044*/ SELECT FV.CODIGO_FORNECEDOR \"Código\", FV.RAZAO_SOCIAL \"Razão Social\","
    " CCE.CONTA || '-' || CCE.DIGITO_CONTA \"Conta\", CCE.AGENCIA || '-' || CCE.DIGITO_AGENCIA \"Agência\", FV.CGC \"CNPJ\""
    "  FROM KORVU_FIN.CONTA_CORRENTE_ENTIDADE CCE"
    "  JOIN KORVU_MAT.FORNECEDOR F ON F.ID_ENTIDADE = CCE.ID_ENTIDADE"
    "  JOIN KORVU_MAT.FORNECEDOR FV ON FV.ID_ENTIDADE = CCE.ID_ENTIDADE_FAVORECIDO"
    " WHERE F.CODIGO_FORNECEDOR = :FORNECEDOR");

}  // namespace

TAbaFavorecidoPagar::TAbaFavorecidoPagar(TF_Titulo_Pagar_Detalhe& detalhe) : QObject(&detalhe), F(detalhe)
{
    setObjectName(QStringLiteral("AbaFavorecidoPagar"));
    // DECODE gives the CNPJ mask for J, the CPF mask for F and NULL for any other kind, which
    // leaves the document without a mask. AjustaDocumentoFavorecido sets the parameter and opens
    // the query.
    F.Q_Aux = consultaDetPagar(&F, "Q_Aux", QStringLiteral(
        "/*PRG #4044*/ SELECT DECODE(:TIPO_ENTIDADE, 'J', MASCARA_CNPJ, 'F', MASCARA_CPF, NULL) MASCARA FROM KORVU.CONFIG_KORVU"));
    // "Favorecido"
    abaDetPagar(F.PageControl1, F.tbFavorecido, "tbFavorecido", QStringLiteral("Favorecido"));
    auto* fav = new QGridLayout(F.tbFavorecido);
    F.edtFavorecido = editDetPagar(F.tbFavorecido, "edtFavorecido", 70);
    F.btnFavorecido = buscaDetPagar(F.tbFavorecido, "btnFavorecido");
    F.DBText19 = textoDetPagar(F.tbFavorecido, "DBText19", 260);
    F.lblCNPJ = rotuloDetPagar(F.tbFavorecido, QStringLiteral("CNPJ"), nullptr, "lblCNPJ");
    F.edtCgcFavorecido = new QLineEdit(F.tbFavorecido);
    F.edtCgcFavorecido->setObjectName(QStringLiteral("edtCgcFavorecido"));
    // The document is not typed here: it is derived from the chosen party and put in by
    // AjustaDocumentoFavorecido.
    F.edtCgcFavorecido->setReadOnly(true);
    F.edtCgcFavorecido->setMaximumWidth(170);
    F.DBText20 = textoDetPagar(F.tbFavorecido, "DBText20", 0);
    F.DBText21 = textoDetPagar(F.tbFavorecido, "DBText21", 0);
    F.DBText22 = textoDetPagar(F.tbFavorecido, "DBText22", 0);
    fav->addWidget(rotuloDetPagar(F.tbFavorecido, QStringLiteral("Favorecido"), F.edtFavorecido, nullptr), 0, 0);
    fav->addLayout(linhaDetPagar({F.edtFavorecido, F.btnFavorecido, F.DBText19}), 0, 1);
    fav->addWidget(F.lblCNPJ, 1, 0);
    fav->addWidget(F.edtCgcFavorecido, 1, 1, Qt::AlignLeft);
    fav->addWidget(new QLabel(QStringLiteral("Banco"), F.tbFavorecido), 2, 0);
    fav->addWidget(F.DBText20, 2, 1);
    fav->addWidget(new QLabel(QStringLiteral("Agência"), F.tbFavorecido), 3, 0);
    fav->addWidget(F.DBText21, 3, 1);
    fav->addWidget(new QLabel(QStringLiteral("Conta"), F.tbFavorecido), 4, 0);
    fav->addWidget(F.DBText22, 4, 1);
    // The empty sixth row takes the spare height, which keeps the five filled rows together at the
    // top.
    fav->setRowStretch(5, 1);
    fav->setColumnStretch(1, 1);



    ligaSaidaDetPagar(F, F.edtFavorecido, [this] { edtFavorecidoExit(); });
    ligaBuscaDetPagar(F, this, F.btnFavorecido, F.edtFavorecido, true, [this] { btnFavorecidoClick(); });
}

void TAbaFavorecidoPagar::btnFavorecidoClick()
{
    // Without a supplier the search's condition on F.CODIGO_FORNECEDOR could match no row, so the
    // user is told before an empty list opens.
    if (F.MainTable->FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).AsString().isEmpty()) {
        MessageDlg(QStringLiteral("Informe o Fornecedor!"), mtError, mbOK);
        return;
    }
    F.edtFavorecido->setFocus();  // the supplier's exit first: the search is for the one now typed
    // The key must be spelled as the :FORNECEDOR parameter of kSqlFavorecidosDetPagar. The
    // assignment replaces the whole parameter list of the search form.
    F_PesquisaGlobal5->Parametros = {{QStringLiteral("FORNECEDOR"), F.MainTable->FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).Value()}};
    // The search stores only the code in CODIGO_FAVORECIDO; running the exit afterwards fills the
    // name, the document and the bank data that belong to it.
    pesquisaColunasDetPagar(F.edtFavorecido, F.MainTable, "CODIGO_FAVORECIDO", kSqlFavorecidosDetPagar, 1, 2, 3, [this] { edtFavorecidoExit(); });
}

// Derives the favoured party's fields from the supplier and party codes of the row. It needs an
// open title and a code other than 0, and ends either with the fields written or with an exception
// when the pair has no account.
void TAbaFavorecidoPagar::edtFavorecidoExit()
{
    TQuery* t = F.MainTable;
    if (!t || !t->Active() || t->FieldByName(QStringLiteral("CODIGO_FAVORECIDO")).AsFloat() == 0)
        return;
    auto q = std::make_unique<TQuery>();
    // The inner joins are those of the search's list, so a typed code is accepted only if the
    // search would offer it too. The bank is joined with LEFT JOIN, so an account whose bank is
    // not in BANCO is still found, with an empty name. When the party holds several accounts for
    // this supplier, say with ids 7 and 12, the values come from the first row, id 7.
    q->SetSQLText(QStringLiteral(
        "/*PRG #4044*/ SELECT FV.ID_ENTIDADE, FV.RAZAO_SOCIAL, FV.CGC, FV.TIPO_PESSOA, CCE.CODIGO_BANCO, CCE.AGENCIA, CCE.DIGITO_AGENCIA,"
        " CCE.CONTA, CCE.DIGITO_CONTA, CCE.TIPO_PESSOA_FAVORECIDO, B.NOME NOME_BANCO"
        "  FROM KORVU_FIN.CONTA_CORRENTE_ENTIDADE CCE"
        "  JOIN KORVU_MAT.FORNECEDOR F ON F.ID_ENTIDADE = CCE.ID_ENTIDADE"
        "  JOIN KORVU_MAT.FORNECEDOR FV ON FV.ID_ENTIDADE = CCE.ID_ENTIDADE_FAVORECIDO"
        "  LEFT JOIN KORVU_FIN.BANCO B ON B.CODIGO_BANCO = CCE.CODIGO_BANCO"
        " WHERE F.CODIGO_FORNECEDOR = :FORNECEDOR AND FV.CODIGO_FORNECEDOR = :FAVORECIDO ORDER BY CCE.ID_CONTA_CORRENTE_ENTIDADE"));
    q->ParamByName(QStringLiteral("FORNECEDOR")).Value = t->FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).Value();
    q->ParamByName(QStringLiteral("FAVORECIDO")).Value = t->FieldByName(QStringLiteral("CODIGO_FAVORECIDO")).Value();
    q->Open();
    // Written only when it changes, so that leaving the field of a title shown changes nothing.
    const auto grava = [t](const char* campo, const QString& valor) {
        TField& f = t->FieldByName(QString::fromLatin1(campo));
        if (f.AsString() == valor)
            return;
        // A row that is only being viewed enters editing at the first value that differs; the
        // calls that follow find it already in that state.
        if (!editandoDetPagar(t))
            t->Edit();
        // An empty value is stored by clearing the field, so that no empty text is assigned to it.
        if (valor.isEmpty())
            f.Clear();
        else
            f.SetAsString(valor);
    };
    // The old name, document and account are removed and the labels refreshed before the message,
    // so the previous party's data does not stand beside the rejected code while the message is
    // open.
    if (q->IsEmpty()) {
        for (const char* c : {"RAZAO_FAVORECIDO", "CGC_FAVORECIDO", "BANCO_FAV", "CODIGO_AGENCIA_FAV", "CONTA_CORRENTE_FAV"})
            grava(c, QString());
        F.AtualizaRotulos();
        MessageDlg(QStringLiteral("Favorecido inválido, ou não ativo no Sistema!"), mtWarning, mbOK);
        // Raises instead of returning: the writes below must not run on an empty result, and the
        // action that caused the exit stops as well.
        Abort();
    }
    const auto v = [&q](const char* c) { return q->FieldByName(QString::fromLatin1(c)).AsString(); };
    grava("RAZAO_FAVORECIDO", v("RAZAO_SOCIAL"));
    grava("CGC_FAVORECIDO", v("CGC"));
    // Code and name share one text for display: bank 12 named ABC gives 12-ABC, and a bank without
    // a name gives 12-.
    grava("BANCO_FAV", v("CODIGO_BANCO") + u'-' + v("NOME_BANCO"));
    grava("CODIGO_AGENCIA_FAV", v("AGENCIA") + u'-' + v("DIGITO_AGENCIA"));
    grava("CONTA_CORRENTE_FAV", v("CONTA") + u'-' + v("DIGITO_CONTA"));
    // The same account again, now in separate parts. Account 1234 with digit 5 is 1234-5 in
    // CONTA_CORRENTE_FAV, but 1234 and 5 in the two fields for the account and its digit.
    grava("CODIGO_BANCO_FAVORECIDO_CCE", v("CODIGO_BANCO"));
    grava("TIPO_PESSOA_FAVORECIDO_CCE", v("TIPO_PESSOA_FAVORECIDO"));
    grava("CONTA_FAVORECIDO_CCE", v("CONTA"));
    grava("DIGITO_CONTA_FAVORECIDO_CCE", v("DIGITO_CONTA"));
    grava("AGENCIA_FAVORECIDO_CCE", v("AGENCIA"));
    grava("DIGITO_AGENCIA_CCE", v("DIGITO_AGENCIA"));
    // This comes after the writes because the method reads CGC_FAVORECIDO back from the row. The
    // kind of person is the one recorded with the account, not the supplier's TIPO_PESSOA.
    AjustaDocumentoFavorecido(v("TIPO_PESSOA_FAVORECIDO"));
}

void TAbaFavorecidoPagar::AjustaDocumentoFavorecido(const QString& tipoPessoa)
{
    F.lblCNPJ->setText(tipoPessoa == u"J" ? QStringLiteral("CNPJ") : QStringLiteral("CPF"));
    // The query is closed first so that the next opening runs with the new kind of person.
    F.Q_Aux->Close();
    F.Q_Aux->ParamByName(QStringLiteral("TIPO_ENTIDADE")).SetAsString(tipoPessoa);
    F.Q_Aux->Open();
    const QString mascara = F.Q_Aux->IsEmpty() ? QString() : F.Q_Aux->FieldByName(QStringLiteral("MASCARA")).AsString();
    // With no open title the document is empty, so the method can also be called to reset the
    // field.
    const QString documento = F.MainTable && F.MainTable->Active() ? F.MainTable->FieldByName(QStringLiteral("CGC_FAVORECIDO")).AsString() : QString();
    // The mask is replaced before the text is set, so the new document is laid out by its own mask
    // and not by the previous party's. An empty mask removes the old one.
    F.edtCgcFavorecido->setInputMask(mascara);
    F.edtCgcFavorecido->setText(documento);
}
