/*
 * Carries out the button actions of a title's detail form: showing and e-mailing its boleto,
 * generating, substituting or complementing it, producing the Serasa/PEFIN one, sending the title
 * for approval and dividing it into instalments. A handler takes the title key from CHAVE in the
 * current row of the form's MainTable, runs its refusal checks against the database, and then
 * opens the dialog that does the work. The form's ImpressaoBoletoPelaTelaTituloReceber flag
 * decides how the shared checks behave: off, they speak to the user about one title; on, they
 * serve a run over the ticked rows and raise or record the refusal instead. Because the checks
 * read stored data, pending edits have to be saved before them. The list form behind lista_ is
 * optional, so its hooks and shared options are used only after a null test.
 */
#include "receivables/register/U_Titulo_Receber_Novo_Detalhe_Acoes.h"

#include "boleto/issuing/dialogs/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "boleto/issuing/dialogs/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "boleto/issuing/edoc/U_EdocImpressaoBoleto.h"
#include "framework/FormLook.h"
#include "framework/ShowModal.h"
#include "framework/U_Notify.h"
#include "platform/core/ArquivoPrivado.h"
#include "platform/core/Exception.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "receivables/register/TituloReceberAcoes.h"
#include "receivables/register/TituloReceberGravacao.h"
#include "receivables/register/U_GerarParcelasContasReceber.h"
#include "receivables/register/U_Titulo_Receber_Novo.h"
#include "receivables/register/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/register/U_Titulo_Receber_Novo_Detalhe_Interno.h"
#include "shared/U_KORVU.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QToolButton>

#include <memory>

namespace {

namespace A = TituloReceberAcoes;

// Closes before binding, so that the query runs again for this title instead of keeping the rows
// of the one asked before. The callers read the result straight afterwards, and the query stays
// open until its next use.
void reabreAcoes(TQuery* q, double titulo)
{
    q->Close();
    q->ParamByName(QStringLiteral("sequencial_titulo_receber")).SetAsFloat(titulo);
    q->Open();
}

// Hands out a reference, so a missing connection has to end here as an exception; callers do not
// test for null.
TDatabase& bancoAcoes()
{
    TDatabase* db = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    if (!db)
        throw Exception(QStringLiteral("Banco de dados não conectado."));
    return *db;
}

// The folder where the actions write the files they hand to other programs (the boleto of an
// e-mail): the user's own, never the shared temporary folder.
QString pastaTemporariaAcoes()
{
    return PastaPrivadaDoAjuste(QStringLiteral("TEMP_DIR"), QStringLiteral("temporarios"), QStringLiteral("dos arquivos temporários"));
}

}  // namespace

// The detail form becomes the QObject parent, so this object is destroyed with it and detalhe_
// stays valid for its lifetime. The list form is picked up once, here: detalhe->Lista has to be
// set before construction.
TAcoesTituloReceber::TAcoesTituloReceber(TF_Titulo_Receber_Novo_Detalhe* detalhe)
    : QObject(detalhe), detalhe_(detalhe), lista_(detalhe->Lista)
{
    setObjectName(QStringLiteral("AcoesTituloReceber"));
    // Returns rows when the title has a boleto and also carries an instruction of field 'V',
    // complement type 'N', flagged to update the title; a null flag counts as 0 and does not
    // match. Only whether it is empty matters, see valorModificado.
    Q_InstrucaoValor = consultaAba(this, "Q_InstrucaoValor", QStringLiteral(
        "/*PRG# 4050*/ SELECT IT.SEQUENCIAL_TITULO_RECEBER FROM KORVU_FIN.INSTRUCAO_TITULO IT"
        "  JOIN KORVU_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO = IT.CODIGO_INSTRUCAO"
        " WHERE IT.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber AND IC.CAMPO_MODIFICACAO = 'V'"
        "   AND IC.TIPO_COMPLEMENTO = 'N' AND NVL(IC.ATUALIZA_TITULO, 0) = 1"
        "   AND EXISTS (SELECT 1 FROM KORVU_FIN.TITULO_RECEBER_BOLETO B WHERE B.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber)"));
    // Finds the title as the destination of a conversion of origin 'B'. A row here makes
    // substituiOuComplementa refuse, so a title born from a substitution or complement is not
    // converted again.
    Q_VerficaConversao = consultaAba(this, "Q_VerficaConversao", QStringLiteral(
        "/*PRG# 4050*/ SELECT SEQUENCIAL_ITEM_CONVERSAO FROM KORVU_FIN.ITEM_CONVERSAO_RECEBER"
        " WHERE SEQUENCIAL_TITULO_DESTINO = :sequencial_titulo_receber AND ORIGEM = 'B'"));
    // Selecting from DUAL yields exactly one row, which is why the value is later read without an
    // IsEmpty test.
    Q_RetiradaBanco = consultaAba(this, "Q_RetiradaBanco", QStringLiteral(
        "/*PRG# 4050*/ SELECT KORVU_FIN.PKG_TITULO_RECEBER.POSSUI_RETIRADA_BANCO(:sequencial_titulo_receber) POSSUI_RETIRADA_BANCO FROM DUAL"));

    const auto liga = [this](QToolButton* b, void (TAcoesTituloReceber::*h)()) {
        // Nothing happens while a button is disabled (a click that reaches it anyway).
        connect(b, &QToolButton::clicked, this, Guarded([this, b, h] {
                    // The state is read at the moment of the click, not when the connection is
                    // made, so buttons switched off later by AplicaAutorizacaoFornecedor are
                    // respected.
                    if (b->isEnabled())
                        (this->*h)();
                }));
    };
    liga(detalhe_->btnVisualizaBoleto, &TAcoesTituloReceber::btnVisualizaBoletoClick);
    liga(detalhe_->btnEnvia, &TAcoesTituloReceber::btnEnviaClick);
    liga(detalhe_->btnNovoBoleto, &TAcoesTituloReceber::btnNovoBoletoClick);
    liga(detalhe_->btnSubstituirBoleto, &TAcoesTituloReceber::btnSubstituirBoletoClick);
    liga(detalhe_->btnComplementar, &TAcoesTituloReceber::btnComplementarClick);
    liga(detalhe_->btnVisualizaBoletoSerasa, &TAcoesTituloReceber::btnVisualizaBoletoSerasaClick);
    liga(detalhe_->B_EnviarAprovacao, &TAcoesTituloReceber::B_EnviarAprovacaoClick);
    liga(detalhe_->b_parcela, &TAcoesTituloReceber::b_parcelaClick);
    detalhe_->btnVisualizaBoleto->setText(QStringLiteral("Visualiza"));
    detalhe_->btnEnvia->setText(QStringLiteral("Envia"));
    detalhe_->btnNovoBoleto->setText(QStringLiteral("Atualizar"));
}

TAcoesTituloReceber::~TAcoesTituloReceber() = default;

// --- helpers ---

bool TAcoesTituloReceber::possuiBoleto(double titulo) const
{
    // COUNT without grouping gives one row even when nothing matches, so N can be read directly
    // and is 0 for a title without boleto.
    auto q = TQuery::Consulta(QStringLiteral("/*PRG# 4050*/ SELECT COUNT(*) N FROM KORVU_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :T"));
    q->ParamByName(QStringLiteral("T")).SetAsFloat(titulo);
    q->Open();
    return q->FieldByName(QStringLiteral("N")).AsInteger() > 0;
}

// The title has a boleto; without one the clerk may generate it now, and the action asked stops.
bool TAcoesTituloReceber::boletoGeradoOuGera(double titulo)
{
    if (possuiBoleto(titulo))
        return true;
    if (MessageDlg(QStringLiteral("ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?"), mtWarning, mbYesNo) == mrYes)
        btnNovoBoletoClick();
    // False even when a boleto has just been generated: the caller stops, and the user presses the
    // original button again to view or send it.
    return false;
}

// Tells whether an instruction changed the value of a title that already has a boleto. It moves
// the shared Q_InstrucaoValor to this title, so its earlier contents are lost.
bool TAcoesTituloReceber::valorModificado(double titulo)
{
    reabreAcoes(Q_InstrucaoValor, titulo);
    return !Q_InstrucaoValor->IsEmpty();
}

// Saves pending edits through the form's own Grava, then puts the row back into edit state so the
// user can go on typing. A row that is only being browsed is left untouched.
void TAcoesTituloReceber::salvaSeEditando()
{
    TQuery& t = *detalhe_->MainTable;
    if (t.State() == dsEdit || t.State() == dsInsert) {
        detalhe_->Grava();
        t.Edit();
    }
}

// Gives the refusal text for the invoice linked to the title, or an empty string when nothing
// stands in the way: either no invoice is linked or its SITUACAO is "A". It shows nothing and
// raises nothing itself, which lets the list run store the text while VerificaSituacaoNota turns
// it into a stop. naTela is only passed on to the message builder.
QString TAcoesTituloReceber::RecusaSituacaoNota(double titulo, bool naTela)
{
    auto q = TQuery::Consulta(QStringLiteral(
        "/*PRG# 4050*/ SELECT NF.SITUACAO, NF.NUMERO_DOCUMENTO FROM KORVU_FIN.RELACIONAMENTO_TITULO_RECEBER R"
        "  JOIN KORVU_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA"
        "  JOIN KORVU_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL"
        " WHERE R.SEQUENCIAL_TITULO_RECEBER = :T"));
    q->ParamByName(QStringLiteral("T")).SetAsFloat(titulo);
    q->Open();
    if (q->IsEmpty() || q->FieldByName(QStringLiteral("SITUACAO")).AsString() == u"A")
        return {};
    return A::MensagemNotaNaoAutorizada(q->FieldByName(QStringLiteral("NUMERO_DOCUMENTO")).AsString(), naTela);
}

// Returns only when the invoice allows the boleto. On a refusal it leaves by exception in both
// modes: with the text inside it when working from the list, or after showing the text and calling
// Abort on the form. Callers therefore have no result to test, and code after the call may rely on
// the check having passed.
void TAcoesTituloReceber::VerificaSituacaoNota(double titulo)
{
    const bool naLista = detalhe_->ImpressaoBoletoPelaTelaTituloReceber;
    const QString recusa = RecusaSituacaoNota(titulo, !naLista);
    if (recusa.isEmpty())
        return;
    if (naLista)
        throw Exception(recusa);
    MessageDlg(recusa, mtError, mbOK);
    Abort();
}

// --- view and e-mail ---

void TAcoesTituloReceber::btnVisualizaBoletoClick()
{
    // Cleared before anything else because the calls below depend on it: boletoGeradoOuGera may go
    // on to btnNovoBoletoClick, which would start the run over the list if the flag were on, and
    // VerificaSituacaoNota would raise its text instead of showing it.
    detalhe_->ImpressaoBoletoPelaTelaTituloReceber = false;
    TQuery& t = *detalhe_->MainTable;
    const double titulo = t.FieldByName(QStringLiteral("CHAVE")).AsFloat();
    if (!boletoGeradoOuGera(titulo))
        return;
    VerificaSituacaoNota(titulo);
    TF_eDocImpressaoBoleto edoc(detalhe_);
    edoc.ImpressaoBoletoPelaTelaTituloReceber = false;
    edoc.Empresa = t.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat();
    // A handler set on the list form takes the place of the printing form's AbrirArquivo. Without
    // a list, or with no handler set there, the form keeps its own.
    if (lista_ && lista_->AbrirArquivoBoleto)
        edoc.AbrirArquivo = lista_->AbrirArquivoBoleto;
    edoc.ImprimeBoletoGerado(titulo, true);
}

void TAcoesTituloReceber::btnEnviaClick()
{
    TQuery& t = *detalhe_->MainTable;
    const double titulo = t.FieldByName(QStringLiteral("CHAVE")).AsFloat();
    if (!boletoGeradoOuGera(titulo))
        return;
    // Asked before the file is written, so answering no leaves nothing on disk.
    if (MessageDlg(QStringLiteral("Deseja Gerar Notificação para o Título Selecionado?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    // The newest boleto, written under a plain file name into the user's own folder; the file
    // is removed once the notification form has queued (or dropped) it.
    auto boleto = TQuery::Consulta(QStringLiteral(
        "/*PRG# 4050*/ SELECT NOME_ARQUIVO, BOLETO_IMPRESSO FROM KORVU_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :T"
        " ORDER BY DATA_CRIACAO DESC, ID_TITULO_RECEBER_BOLETO DESC"));
    boleto->ParamByName(QStringLiteral("T")).SetAsFloat(titulo);
    boleto->Open();
    // fileName() keeps only the last part of the stored name, so "pasta/bol.pdf" becomes "bol.pdf"
    // and cannot lead out of the target folder. If nothing usable remains, the next statement
    // takes a name built from the title key.
    const QString nome = NomeArquivoPdfSeguro(QFileInfo(boleto->FieldByName(QStringLiteral("NOME_ARQUIVO")).AsString().trimmed()).fileName());
    const QString caminho = GravaArquivoPrivadoNovo(pastaTemporariaAcoes(), nome.isEmpty() ? TF_eDocImpressaoBoleto::NomeArquivoBoleto(titulo) : nome,
                                                    boleto->FieldByName(QStringLiteral("BOLETO_IMPRESSO")).AsBytes());
    // Deletes the file on whichever way the method is left, exceptions included. It is declared
    // before the notification form, and locals are destroyed in reverse order, so the form is gone
    // before its attachment is removed.
    struct TRemoveArquivo {
        QString caminho;
        ~TRemoveArquivo() { QFile::remove(caminho); }
    } remove{caminho};
    // Taken from the path really written, not from the stored name, so the attachment and the
    // <LISTA_ANEXO> tag name the same file.
    const QString arquivo = QFileInfo(caminho).fileName();

    auto entidade = std::make_shared<TEntidade>();
    entidade->idEntidade = t.FieldByName(QStringLiteral("ID_ENTIDADE")).AsString();
    const auto campo = [&t](const char* nomeCampo) { return t.FieldByName(QString::fromLatin1(nomeCampo)).AsString(); };
    // Pairs a tag with its value for this title. Tags this action has no value for are still
    // added, with an empty string. The due date is formatted by hand as dd/MM/yyyy, for example
    // 05/03/2024, while the other fields go in as their stored text.
    const struct {
        const char* tag;
        QString valor;
    } tags[] = {
        {"<EMPRESA_CNPJ>", campo("EMPRESA_CNPJ")},
        {"<EMPRESA_RAZAO_SOCIAL>", campo("EMPRESA_RAZAO_SOCIAL")},
        {"<EMPRESA_ENDERECO>", campo("EMPRESA_ENDERECO")},
        {"<EMPRESA_CEP>", campo("EMPRESA_CEP")},
        {"<EMPRESA_UF>", campo("EMPRESA_UF")},
        {"<EMPRESA_CIDADE>", campo("EMPRESA_CIDADE")},
        {"<LISTA_ANEXO>", arquivo},
        {"<CLIENTE_CNPJ>", campo("CLIENTE_CNPJ")},
        {"<CLIENTE_RAZAO_SOCIAL>", campo("RAZAO_SOCIAL_CLIENTE")},
        {"<CLIENTE_LISTA_ATRASADOS>", QString()},
        {"<CLIENTE_TOTAL_ATRASADOS>", QString()},
        {"<CLIENTE_LISTA_VENCER>", QString()},
        {"<CLIENTE_TOTAL_VENCER>", QString()},
        {"<CLIENTE_LISTA_ABERTOS>", QString()},
        {"<CLIENTE_TOTAL_ABERTOS>", QString()},
        {"<CLIENTE_LIMITE_CREDITO>", QString()},
        {"<CLIENTE_SALDO_LIMITE_CREDITO>", QString()},
        {"<DATA_REMESSA>", QString()},
        {"<CONTA_REMESSA>", QString()},
        {"<AGENCIA_REMESSA>", QString()},
        {"<CLIENTE_TITULOS_VENCIMENTO_DIA>", QString()},
        {"<RAZAO_SOCIAL_REPRESENTANTE>", campo("RAZAO_SOCIAL_REPRESENTANTE")},
        {"<TITULO_NUMERO_NOTA>", campo("NOTA_SAIDA")},
        {"<TITULO_DATA_VENCIMENTO>", t.FieldByName(QStringLiteral("DATA_VENCIMENTO")).AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"))},
    };
    for (const auto& tag : tags)
        entidade->adicionarTag(QString::fromUtf8(tag.tag), tag.valor);
    TListaEntidades entidades{entidade};

    TF_Notify notify(detalhe_);
    notify.gerenciarNotificacoes(QStringLiteral("KORVU_VEN.ENTIDADE"), entidades, 1, t.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value(), true);
    TAnexo anexo;
    anexo.caminhoArquivo = caminho;
    anexo.nomeArquivo = arquivo;
    anexo.tamanhoArquivo = TF_Notify::getTamanhoArquivoFormatado(caminho);
    notify.adicionarAnexo(anexo, 0);
    TQuery* parametro = detalhe_->Q_Parametro;
    // Subject and body are replaced by the configured automatic text only if the parameter query
    // is open, has a row and holds ENVIAR_EMAIL_BOLETO = 1. Otherwise the form keeps what it
    // already had. The tests on Active and IsEmpty come first so that no field is read from a
    // closed or empty query.
    if (parametro->Active() && !parametro->IsEmpty() && parametro->FieldByName(QStringLiteral("ENVIAR_EMAIL_BOLETO")).AsInteger() == 1) {
        const QVariant texto = parametro->FieldByName(QStringLiteral("ID_AUTO_TEXTO")).Value();
        notify.edtAssunto->setText(BuscaValor(QStringLiteral("KORVU.AUTO_TEXTO"), QStringLiteral("assunto"), QStringLiteral("id_auto_texto"),
                                              QStringLiteral("id_processo_notificacao = 1"), texto)
                                       .toString());
        notify.meMensagens->setPlainText(BuscaValor(QStringLiteral("KORVU.AUTO_TEXTO"), QStringLiteral("mensagem"), QStringLiteral("id_auto_texto"),
                                                    QStringLiteral("id_processo_notificacao = 1"), texto)
                                             .toString());
    }
    // The call blocks until the form is closed, which keeps the file and the list of entities
    // alive for as long as the form may use them.
    ShowModal(notify);
}

// --- create or update ---

void TAcoesTituloReceber::btnNovoBoletoClick()
{
    // Comes first because the checks and the lookups that follow query the database by title key
    // and would not see values still being edited.
    salvaSeEditando();
    if (detalhe_->ImpressaoBoletoPelaTelaTituloReceber)
        novoBoletoNaLista();
    else
        novoBoletoNaTela();
}

// Handles the one title shown on the form. The refusals run from top to bottom and the first that
// applies ends the method, so the dialog opens only for a title that passed them all.
void TAcoesTituloReceber::novoBoletoNaTela()
{
    TQuery& t = *detalhe_->MainTable;
    const double titulo = t.FieldByName(QStringLiteral("CHAVE")).AsFloat();
    // Bars only the update of an existing boleto when the collection type has an
    // ID_CONVENIO_PLUGBOLETO. A title without a boleto passes, so its first one can still be made,
    // and the && spares it the second lookup.
    if (possuiBoleto(titulo)
        && !BuscaValor(QStringLiteral("KORVU_FIN.ESPECIE_COBRANCA"), QStringLiteral("ID_CONVENIO_PLUGBOLETO"), QStringLiteral("ID_ESPECIE_COBRANCA"),
                       QString(), t.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).Value())
                .toString()
                .trimmed()
                .isEmpty()) {
        MessageDlg(QStringLiteral("Atenção! Não é permitido atualizar boletos para Espécie de Cobrança que utiliza PlugBoleto! Utilize as opções"
                                  " substituir ou complementar"),
                   mtWarning, mbOK);
        return;
    }
    VerificaSituacaoNota(titulo);
    if (TituloReceberGravacao::QuantidadeBaixas(titulo) > 0) {
        MessageDlg(A::MensagemPossuiRecebimento(), mtInformation, mbOK);
        return;
    }
    if (valorModificado(titulo)) {
        MessageDlg(A::MensagemValorModificado(), mtInformation, mbOK);
        return;
    }
    // The correspondent account wins when it is filled in: with 12 there and 5 as the title's own
    // account the check uses 12, and with 0 there it uses 5. The list run applies the same rule.
    const double correspondente = t.FieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE")).AsFloat();
    const double conta = correspondente > 0 ? correspondente : t.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsFloat();
    // A false answer ends the action with no message from here. This call passes true where the
    // list run passes false.
    if (!VerificaHomologacaoBoleto(t.FieldByName(QStringLiteral("NUMERO_CONTA")).AsString(), true, conta,
                                   t.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).AsFloat()))
        return;
    // Reopened for the title's company, since desconto_abatimento_boleto is a setting per company
    // and decides below whether the document value option is offered.
    TQuery* venda = detalhe_->Q_ParametrosVenda;
    venda->Close();
    venda->ParamByName(QStringLiteral("codigo_empresa")).Value = t.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value();
    venda->Open();
    TF_Titulo_Receber_Novo_Detalhe_Boleto dialogo(lista_, detalhe_);
    if (lista_ && lista_->AbrirArquivoBoleto)
        dialogo.F_eDocImpressaoBoleto->AbrirArquivo = lista_->AbrirArquivoBoleto;
    dialogo.setSequencialTitulo(titulo);
    dialogo.habilitaOpcaoValorDocumento(venda->FieldByName(QStringLiteral("desconto_abatimento_boleto")).AsInteger() == 1);
    ShowModal(dialogo);
    // The boleto tab is read again only if the dialog really made one; a cancelled dialog leaves
    // the query where it was.
    if (dialogo.getNovoBoletoGerado()) {
        detalhe_->qryTituloReceberBoleto->Close();
        detalhe_->qryTituloReceberBoleto->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).SetAsFloat(titulo);
        detalhe_->qryTituloReceberBoleto->Open();
    }
}

// Walks the rows of MainTable and generates a boleto for each ticked title that has none. Refusals
// and failures are recorded against the title through InsereInconsistencia, so one bad title does
// not stop the rest. The options are asked for in the first dialog shown and then reused from the
// fields of the list form.
void TAcoesTituloReceber::novoBoletoNaLista()
{
    TQuery& t = *detalhe_->MainTable;
    TF_Titulo_Receber_Novo* lista = lista_;
    if (!lista)
        return;
    // The dialog of the run; a failed title discards it and the next one gets a new one. Its
    // creation clears the host's "shown" flag: the run keeps it, so the options chosen once
    // serve every following title.
    std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe_Boleto> dialogo;
    const auto novoDialogo = [&] {
        const bool mostrou = lista->vMostrouTelaImpressaoBoleto;
        dialogo = std::make_unique<TF_Titulo_Receber_Novo_Detalhe_Boleto>(lista, detalhe_);
        if (lista->AbrirArquivoBoleto)
            dialogo->F_eDocImpressaoBoleto->AbrirArquivo = lista->AbrirArquivoBoleto;
        lista->vMostrouTelaImpressaoBoleto = mostrou;
    };
    t.DisableControls();
    // Pairs the DisableControls above with its EnableControls on every way out, including an
    // exception that leaves the loop; otherwise the grid would stay frozen.
    struct TReabilita {
        TQuery& t;
        ~TReabilita() { t.EnableControls(); }
    } reabilita{t};
    novoDialogo();
    // Record numbers start at 1, hence the inclusive upper bound.
    for (int r = 1; r <= t.RecordCount(); ++r) {
        t.SetRecNo(r);
        // Rows not ticked, and titles that already have a boleto, are passed over before anything
        // is written for them. The run therefore creates boletos and never updates one.
        if (t.FieldByName(QStringLiteral("check")).AsInteger() != 1 || t.FieldByName(QStringLiteral("QTDE_BOLETOS")).AsInteger() != 0)
            continue;
        const double titulo = t.FieldByName(QStringLiteral("CHAVE")).AsFloat();
        // Drops what earlier runs recorded for this title, so that after this run its list shows
        // only current reasons. It has to come before the inserts further down.
        auto limpa = TQuery::Consulta(QStringLiteral("/*PRG# 4050*/ DELETE FROM KORVU_FIN.TITULO_RECEB_INCONSISTENCIA WHERE SEQUENCIAL_TITULO_RECEBER = :T"));
        limpa->ParamByName(QStringLiteral("T")).SetAsFloat(titulo);
        limpa->ExecSQL();

        // Gathers the facts that DecideNovoBoleto judges. The lookups are made only for collection
        // type "CO" on a title not yet settled; for the others the remaining members keep their
        // defaults, which spares several queries per row.
        A::TTituloLote l;
        l.TipoCobranca = t.FieldByName(QStringLiteral("TIPO_COBRANCA")).AsString();
        l.Baixado = !t.FieldByName(QStringLiteral("DATA_BAIXA")).IsNull();
        if (l.TipoCobranca == u"CO" && !l.Baixado) {
            l.RecusaNota = RecusaSituacaoNota(titulo, false);
            l.PossuiRecebimento = TituloReceberGravacao::QuantidadeBaixas(titulo) > 0;
            l.ValorModificado = valorModificado(titulo);
            const double conta = t.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsFloat();
            l.PossuiConta = conta > 0;
            l.EspecieCobranca = t.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).AsInteger();
            // Homologation is asked for the correspondent account when there is one, but
            // NumeroConta is read from the title's own account: with accounts 5 and correspondent
            // 12, the check uses 12 and the number comes from 5. Without an own account both are
            // left at their defaults.
            if (l.PossuiConta) {
                const double correspondente = t.FieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE")).AsFloat();
                l.Homologado = VerificaHomologacaoBoleto(t.FieldByName(QStringLiteral("NUMERO_CONTA")).AsString(), false,
                                                         correspondente > 0 ? correspondente : conta, l.EspecieCobranca);
                // The key travels as a double and is written with format 'f' and no decimals, so
                // 1234567 gives "1234567"; the default format would give "1.23457e+06", which
                // matches no key.
                l.NumeroConta = BuscaValor(QStringLiteral("KORVU_FIN.CONTA_CORRENTE"), QStringLiteral("NUMERO_CONTA"),
                                           QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), QString(), QString::number(conta, 'f', 0))
                                    .toString();
            }
        }
        const A::TDecisaoNovoBoleto d = A::DecideNovoBoleto(l);
        // The decision has three outcomes: clear the flag, set it, or leave it alone. In the last
        // case the value from an earlier title stays, so the flag is not simply the result of the
        // current row.
        if (d.ErroHomologacao == A::TDecisaoNovoBoleto::Limpa)
            lista->vErroHomologacao = false;
        else if (d.ErroHomologacao == A::TDecisaoNovoBoleto::Marca)
            lista->vErroHomologacao = true;
        // Recorded before Gerar is tested, so the reasons are kept whether or not the boleto goes
        // ahead.
        for (const QString& m : d.Inconsistencias)
            lista->InsereInconsistencia(titulo, m);
        if (!d.Gerar)
            continue;
        // Closing the dialog without a choice serves no further title.
        if (lista->vMostrouTelaImpressaoBoleto && lista->ImprimeVisualiza.isEmpty())
            continue;
        try {
            // The handlers below discard the dialog after a failure, so it may be null here and is
            // built again for the next title that needs it.
            if (!dialogo)
                novoDialogo();
            dialogo->ImpressaoBoletoPelaTelaTituloReceber = true;
            dialogo->setSequencialTitulo(titulo);
            // Once the options have been asked for, they are copied from the list form and the
            // matching button is pressed in code, without showing the dialog: "V" views and any
            // other value prints. The values must be set before the button handler runs, as it
            // works on them.
            if (lista->vMostrouTelaImpressaoBoleto) {
                dialogo->SetDataBase(lista->ImpressaoBoletoDataBase);
                dialogo->mmJustificativa->setPlainText(lista->ImpressaoBoletoJustificativa);
                dialogo->SetValorDocumento(lista->ImpressaoBoletoValorDocumento);
                if (lista->ImprimeVisualiza != u"V")
                    dialogo->B_ImprimeClick();
                else
                    dialogo->B_VisualizaClick();
            } else {
                // Set before the dialog opens, so the question is not repeated even if the dialog
                // fails. If it is closed with no choice, ImprimeVisualiza stays empty and the test
                // above skips the titles that follow.
                lista->vMostrouTelaImpressaoBoleto = true;
                dialogo->HabilitaDesabilitaComponentes(lista->BoletosNovos > 0);
                ShowModal(*dialogo);
            }
        } catch (const EAbort&) {
            // The dialog told the user why (a base date or justification missing).
            dialogo.reset();
        } catch (const Exception& e) {
            // An ordinary failure is stored with its message and the loop moves on. An abort is
            // caught before this handler and records nothing.
            lista->InsereInconsistencia(titulo, e.Message);
            dialogo.reset();
        }
    }
}

// --- substitute and complement ---

void TAcoesTituloReceber::atualizaAposComplementar()
{
    // Brings the open value and the form up to date after the complement or substitute dialog. The
    // value is computed by the database, and the row is left in edit state, not posted here.
    TQuery& t = *detalhe_->MainTable;
    if (t.State() != dsEdit && t.State() != dsInsert)
        t.Edit();
    // The column argument is a call to the package function, so BuscaValor fetches a computed
    // value for the row whose key equals CHAVE.
    const QVariant aberto = BuscaValor(QStringLiteral("KORVU_FIN.TITULO_RECEBER"),
                                       QStringLiteral("KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(Sequencial_Titulo_Receber)"),
                                       QStringLiteral("Sequencial_Titulo_Receber"), QString(), t.FieldByName(QStringLiteral("CHAVE")).AsString());
    t.FieldByName(QStringLiteral("VALOR_ABERTO")).SetValue(aberto);
    detalhe_->FormShow();
}

// Shared by both buttons; origem is "S" for a substitute and "C" for a complement. It checks in
// turn that a boleto exists, the invoice allows it, the title was not itself born from such an
// operation and the receipts fit the request. Only then do the bank withdrawal and the updated
// value decide whether the form opens.
void TAcoesTituloReceber::substituiOuComplementa(const QString& origem)
{
    TQuery& t = *detalhe_->MainTable;
    const double titulo = t.FieldByName(QStringLiteral("CHAVE")).AsFloat();
    const bool complemento = origem == u"C";
    if (!possuiBoleto(titulo)) {
        MessageDlg(QStringLiteral("Não é permitido gerar um complemento se não foi gerado boleto! Por favor, verifique!"), mtInformation, mbOK);
        return;
    }
    VerificaSituacaoNota(titulo);
    reabreAcoes(Q_VerficaConversao, titulo);
    if (!Q_VerficaConversao->IsEmpty()) {
        MessageDlg(QStringLiteral("Não é permitido gerar um Boleto %1 de um Título que foi originado de um Boleto Substituto ou Complementar! ")
                       .arg(complemento ? QStringLiteral("Complementar") : QStringLiteral("Substituto")),
                   mtError, mbOK);
        return;
    }
    reabreAcoes(Q_RetiradaBanco, titulo);
    // The two operations exclude each other on this point. With one receipt recorded a complement
    // goes on and a substitute is refused; with none it is the other way round.
    const bool recebido = TituloReceberGravacao::QuantidadeBaixas(titulo) > 0;
    if (complemento && !recebido) {
        MessageDlg(QStringLiteral("Operação não permitida porque o título não possui histórico de recebimento! Por favor utilize a opção Substituir!"),
                   mtInformation, mbOK);
        return;
    }
    if (!complemento && recebido) {
        MessageDlg(A::MensagemPossuiRecebimento(), mtInformation, mbOK);
        return;
    }
    const int retirada = Q_RetiradaBanco->FieldByName(QStringLiteral("POSSUI_RETIRADA_BANCO")).AsInteger();
    const double atualizado = t.FieldByName(QStringLiteral("VALOR_ATUALIZADO")).AsFloat();
    // Used only to name the instruction in the messages below. It comes from Q_ParametrosVenda as
    // that query was last opened, because it is not reopened here.
    const QString cancelamento = detalhe_->Q_ParametrosVenda->FieldByName(QStringLiteral("codigo_instrucao_cancelamento")).AsString();
    // Both are required: the title has been withdrawn from the bank and still has a value to
    // collect. The inner block ends the form's life before the refresh that follows it.
    if (retirada == 1 && atualizado > 0) {
        {
            TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar form(titulo, lista_, detalhe_);
            form.v_origem_processo = origem;
            if (!complemento)
                form.setWindowTitle(QStringLiteral("Título a Receber Detalhe - Boleto Substituto"));
            // A substitute that fails part way still refreshes the detail form before the same
            // exception goes on; a failed complement passes it on without the refresh.
            try {
                ShowModal(form);
            } catch (...) {
                if (!complemento)
                    atualizaAposComplementar();
                throw;
            }
        }
        atualizaAposComplementar();
        return;
    }
    // Reached when the withdrawal or the value did not qualify; this part only picks the
    // explanation. A complement gets one text for both causes. For a substitute, withdrawal 1 with
    // value 0 says the title is already settled, and withdrawal 0 with value 150 says the
    // instruction is missing.
    if (complemento) {
        MessageDlg(QStringLiteral("Operação não permitida! O título não possui a instrução (") + cancelamento
                       + QStringLiteral(") de retirada do banco, ou já está baixado. Por favor verifique!"),
                   mtInformation, mbOK);
    } else if (retirada != 0 && atualizado == 0) {
        MessageDlg(QStringLiteral("Operação não permitida porque o título já foi baixado. Por favor verifique!"), mtInformation, mbOK);
    } else if (retirada == 0) {
        MessageDlg(QStringLiteral("Operação não permitida! O título não possui a instrução (") + cancelamento
                       + QStringLiteral(") de retirada do banco. Por favor verifique!"),
                   mtInformation, mbOK);
    }
}

void TAcoesTituloReceber::btnSubstituirBoletoClick() { substituiOuComplementa(QStringLiteral("S")); }

void TAcoesTituloReceber::btnComplementarClick() { substituiOuComplementa(QStringLiteral("C")); }

// --- Serasa/PEFIN ---

void TAcoesTituloReceber::btnVisualizaBoletoSerasaClick()
{
    TQuery* itens = detalhe_->Q_BoletoSerasa;
    if (!itens->Active() || itens->IsEmpty())
        return;
    // Kept as a value because the tab's query is closed and reopened at the end, and this key is
    // what finds the row again.
    const QVariant item = itens->FieldByName(QStringLiteral("ID_SERASA_PEFIN_ITEM")).Value();
    // The batch as it stands now (it may have been closed since the tab was read).
    auto dados = TQuery::Consulta(QStringLiteral(
        "/*PRG# 4050*/ SELECT I.DATA_BASE, P.NUMERO_REMESSA, P.DATA_FECHAMENTO, P.USUARIO_FECHAMENTO"
        "  FROM KORVU_FIN.SERASA_PEFIN_ITEM I LEFT JOIN KORVU_FIN.SERASA_PEFIN P ON P.ID_SERASA_PEFIN = I.ID_SERASA_PEFIN"
        " WHERE I.ID_SERASA_PEFIN_ITEM = :ITEM"));
    dados->ParamByName(QStringLiteral("ITEM")).Value = item;
    dados->Open();
    if (dados->IsEmpty())
        return;
    // The batch counts as closed if either the date or the user of closing is filled in. The LEFT
    // JOIN keeps an item without a batch, and both being null there makes it count as not closed.
    if (dados->FieldByName(QStringLiteral("DATA_FECHAMENTO")).IsNull()
        && dados->FieldByName(QStringLiteral("USUARIO_FECHAMENTO")).AsString().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Atenção! Não é possivel visualizar o boleto pois a remessa ") + dados->FieldByName(QStringLiteral("NUMERO_REMESSA")).AsString()
                       + QStringLiteral(" ainda não foi fechada. Por favor, verifique!"),
                   mtError, mbOK);
        return;
    }
    const QDate dataBase = dados->FieldByName(QStringLiteral("DATA_BASE")).AsDate();
    // The title made for the item lives only while its boleto is produced: it is made, used and
    // removed in one transaction, so a failure never leaves it behind (nor removes another).
    TDatabase& db = bancoAcoes();
    // Everything up to Commit forms one unit: leaving earlier by an exception undoes the generated
    // title and the item's link to it. A commit added in between would break that.
    TTransactionGuard transacao(db);
    // Opening the query is what runs the package function. RESULTADO is not read; the key of the
    // title it made is fetched from the item row next.
    auto gera = TQuery::Consulta(QStringLiteral(
        "/*PRG# 4050*/ SELECT KORVU_FIN.PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN(:p_id_serasa_pefin_item) RESULTADO FROM DUAL"));
    gera->ParamByName(QStringLiteral("p_id_serasa_pefin_item")).Value = item;
    gera->Open();
    const QVariant gerado = BuscaValor(QStringLiteral("KORVU_FIN.SERASA_PEFIN_ITEM"), QStringLiteral("SEQUENCIAL_TITULO_GERADO"),
                                       QStringLiteral("ID_SERASA_PEFIN_ITEM"), QString(), item);
    // A null or blank key means there is nothing to print. Throwing here leaves the transaction
    // uncommitted.
    if (gerado.isNull() || gerado.toString().trimmed().isEmpty())
        throw Exception(QStringLiteral("Não foi gerado o título do boleto do item do Serasa/PEFIN!"));
    // GerarBoleto below receives no title key as an argument, so the key is placed in list 10
    // beforehand. Clearing first keeps keys from an earlier use of that list out of this one.
    LimpaClausulaIn(10);
    InsereClausulaIn(10, gerado);
    {
        // The braces destroy the printing form before the title it worked on is deleted.
        TF_eDocImpressaoBoleto edoc(detalhe_);
        edoc.ImpressaoBoletoPelaTelaTituloReceber = detalhe_->ImpressaoBoletoPelaTelaTituloReceber;
        edoc.ID_SERASA_PEFIN_ITEM = item.toDouble();
        edoc.Imprimir = 0;
        edoc.Empresa = detalhe_->MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat();
        if (lista_ && lista_->AbrirArquivoBoleto)
            edoc.AbrirArquivo = lista_->AbrirArquivoBoleto;
        edoc.GerarBoleto(QStringLiteral("M"), QStringLiteral("N"), 0, dataBase, QString(),
                         true, true, false, false);
    }
    auto apaga = TQuery::Consulta(QStringLiteral("/*PRG# 4050*/ DELETE FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T"));
    apaga->ParamByName(QStringLiteral("T")).Value = gerado;
    apaga->ExecSQL();
    // The item must let go of the title just removed, or SEQUENCIAL_TITULO_GERADO would still hold
    // a key that no longer exists.
    auto limpa = TQuery::Consulta(QStringLiteral(
        "/*PRG# 4050*/ UPDATE KORVU_FIN.SERASA_PEFIN_ITEM SET SEQUENCIAL_TITULO_GERADO = NULL WHERE ID_SERASA_PEFIN_ITEM = :ITEM"));
    limpa->ParamByName(QStringLiteral("ITEM")).Value = item;
    limpa->ExecSQL();
    transacao.Commit();
    // Reopening loses the position in the tab, so the item is located again. This happens after
    // the commit, once the outcome is final.
    itens->Close();
    itens->Open();
    itens->Locate(QStringLiteral("ID_SERASA_PEFIN_ITEM"), item, {});
}

// --- approval ---

void TAcoesTituloReceber::AplicaAprovacao()
{
    // Approval belongs to the single title form: during work from the list, or before MainTable is
    // open, the button and panel are left as they are.
    if (detalhe_->ImpressaoBoletoPelaTelaTituloReceber || !detalhe_->MainTable || !detalhe_->MainTable->Active())
        return;
    TQuery& t = *detalhe_->MainTable;
    // Position of the checked origin, counted from 0: the third one checked gives 2. It stays -1
    // when none is checked, and MostraAprovacao receives that value as it is.
    int posicao = -1;
    for (int i = 0; i < detalhe_->Origens.size(); ++i)
        if (detalhe_->Origens[i]->isChecked())
            posicao = i;
    const bool mostra = A::MostraAprovacao(detalhe_->Q_Parametros->FieldByName(QStringLiteral("OBRIG_APROV_RECEBER_MANUAIS")).AsInteger(),
                                           t.FieldByName(QStringLiteral("MANUAL")).AsInteger(), posicao);
    MostraBotao(detalhe_->B_EnviarAprovacao, mostra);  // a tool bar's button shows through its action
    detalhe_->pnlSituacaoAprovacao->setVisible(mostra);
    if (!mostra)
        return;
    // One style, derived from the stored approval code, feeds the button's caption and hint, the
    // label and the colours, so they change together. It is worked out again on each call.
    const A::TEstiloAprovacao e = A::EstiloAprovacao(t.FieldByName(QStringLiteral("SITUACAO_APROVACAO")).AsString().trimmed());
    detalhe_->B_EnviarAprovacao->setText(e.Legenda);
    detalhe_->B_EnviarAprovacao->setToolTip(e.Dica);
    // The label beside the approver's user and date in "Usuários".
    for (QLabel* l : detalhe_->cxRadioGroup1->findChildren<QLabel*>())
        if (l->text() == u"Aprovação" || l->text() == u"Reprovação")
            l->setText(e.RotuloAprovacao);
    detalhe_->DBTextSituacaoAprovacao->setAutoFillBackground(true);
    detalhe_->DBTextSituacaoAprovacao->setStyleSheet(
        QStringLiteral("background-color: %1; color: %2; font-weight: bold; padding: 1px 4px;").arg(e.Fundo.name(), e.Texto.name()));
}

// A title with a supplier authorisation code may still be viewed and sent, but its boleto may no
// longer be updated, substituted or complemented. Without a code the method returns early and the
// buttons keep the state they had, so it does not switch them back on.
void TAcoesTituloReceber::AplicaAutorizacaoFornecedor()
{
    if (!detalhe_->MainTable || !detalhe_->MainTable->Active())
        return;
    if (detalhe_->MainTable->FieldByName(QStringLiteral("SUPPLIER_CODIGO_AUTORIZACAO")).AsString().trimmed().isEmpty())
        return;
    for (QToolButton* b : {detalhe_->btnVisualizaBoleto, detalhe_->btnEnvia, detalhe_->btnNovoBoleto, detalhe_->btnSubstituirBoleto,
                           detalhe_->btnComplementar})
        b->setEnabled(false);
    // These two are enabled outright, even if they were disabled before the call.
    detalhe_->btnVisualizaBoleto->setEnabled(true);
    detalhe_->btnEnvia->setEnabled(true);
}

void TAcoesTituloReceber::B_EnviarAprovacaoClick()
{
    TQuery& t = *detalhe_->MainTable;
    // Unsaved changes are stored before the approval is decided, except on a title with
    // titulo_devolucao set. Grava may leave the row in another state, so it is returned to edit.
    if (t.State() == dsEdit || t.State() == dsInsert) {
        if (RegistroAlterado(&t) && !detalhe_->titulo_devolucao)
            detalhe_->Grava();
        if (t.State() != dsEdit)
            t.Edit();
    }
    const double titulo = t.FieldByName(QStringLiteral("CHAVE")).AsFloat();
    // The stored state decides (another workstation may have moved it since the row was read).
    auto atual = TQuery::Consulta(QStringLiteral(
        "/*PRG# 4050*/ SELECT SITUACAO_APROVACAO, DATA_BAIXA FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T"));
    atual->ParamByName(QStringLiteral("T")).SetAsFloat(titulo);
    atual->Open();
    if (atual->IsEmpty())
        return;
    // A settlement date counts if it is in the database or in the row on screen, so a title
    // settled meanwhile elsewhere is recognised although the form was loaded earlier.
    const A::TDecisaoAprovacao d = A::DecideAprovacao(atual->FieldByName(QStringLiteral("SITUACAO_APROVACAO")).AsString().trimmed(),
                                                      !atual->FieldByName(QStringLiteral("DATA_BAIXA")).IsNull()
                                                          || !t.FieldByName(QStringLiteral("DATA_BAIXA")).IsNull());
    if (!d.Permitido) {
        MessageDlg(d.Recusa, mtError, mbOK);
        return;
    }
    if (MessageDlg(d.Pergunta, mtConfirmation, mbYesNo) != mrYes)
        return;
    try {
        // The block commits by itself. From here on the new state is stored, and a failure in the
        // report or in the screen update below shows a message but does not take it back. The
        // earlier approval's date and user are cleared in the same statement.
        auto bloco = TQuery::Consulta(QStringLiteral(
            "/*PRG# 4050*/ BEGIN UPDATE KORVU_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = :SITUACAO, DATA_APROVACAO = NULL,"
            " USUARIO_APROVACAO = NULL WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE; COMMIT; END;"));
        bloco->ParamByName(QStringLiteral("SITUACAO")).SetAsString(d.NovoCodigo);
        bloco->ParamByName(QStringLiteral("CHAVE")).SetAsFloat(titulo);
        bloco->ExecSQL();
        // The report is generated only when the decision is to send, and only with a list form to
        // produce it.
        if (d.Enviar && lista_)
            lista_->GeraRelatorio(titulo, DataServidor().date(), 1);
        // The row takes the stored code and its texts, marked as stored: nothing is left to save.
        detalhe_->AtualizaTituloReceber();
        if (t.State() == dsBrowse)
            t.Edit();
        t.FieldByName(QStringLiteral("DESCRICAO_SITUACAO_APROVACAO")).SetAsString(d.NovaDescricao);
        t.FieldByName(QStringLiteral("USUARIO_APROVA")).Clear();
        t.FieldByName(QStringLiteral("DATA_APROVA")).Clear();
        t.FieldByName(QStringLiteral("SITUACAO_APROVA")).SetAsString(d.NovoCodigo);
        // The flag is raised only for the duration of Post and its former value is put back on
        // success and on failure alike, so this action does not alter it for the list form.
        const bool selecao = lista_ ? lista_->vSelecao : false;
        if (lista_)
            lista_->vSelecao = true;
        try {
            t.Post();
        } catch (...) {
            if (lista_)
                lista_->vSelecao = selecao;
            throw;
        }
        if (lista_)
            lista_->vSelecao = selecao;
        t.CommitUpdates();
        detalhe_->FormShow();
    } catch (const EAbort&) {
        // An abort goes on to the caller without the failure message below, which is meant for
        // real errors only.
        throw;
    } catch (const Exception& e) {
        MessageDlg(QStringLiteral("Falha ao enviar o Título à Receber para Aprovação. Erro: ") + e.Message, mtError, mbOK);
    }
}

void TAcoesTituloReceber::b_parcelaClick()
{
    TQuery& t = *detalhe_->MainTable;
    // The box the caret is still in hands its text over first: a value typed and not yet left
    // is the one the instalments divide.
    detalhe_->ExecutaOnExit();
    // Tested after ExecutaOnExit, so it sees the text just typed. Focus returns to the box to be
    // filled.
    if (detalhe_->DBEdit4->text().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Valor deve ser digitado !"), mtError, mbOK);
        detalhe_->DBEdit4->setFocus();
        return;
    }
    // Saved before the instalment form opens, so that the title is stored by the time it is
    // divided.
    if (t.State() == dsEdit || t.State() == dsInsert)
        detalhe_->Grava();
    // The form is a lasting member of the detail form and not a new one, so its inputs are reset
    // on each use: one instalment, with rbProjecao checked. It works on the same MainTable and
    // saves through the callback, which leads back to this form's Grava.
    TF_GerarParcelasContasReceber& parcelas = *detalhe_->F_GerarParcelasContasReceber;
    parcelas.MainTable = &t;
    parcelas.Grava = [this] { detalhe_->Grava(); };
    parcelas.Edit1->setText(QStringLiteral("1"));
    parcelas.rbProjecao->setChecked(true);
    ShowModal(parcelas);
    // A nonzero v_new_sequencial is the title to show next: 900 reopens the list query on title
    // 900. Zero means there is none, and the current title is read again. The key is copied into a
    // local before the query is closed.
    double chave = parcelas.v_new_sequencial;
    if (chave == 0)
        chave = t.FieldByName(QStringLiteral("CHAVE")).AsFloat();
    if (!lista_)
        return;
    TQuery& q = *lista_->Q_Titulo_Receber;
    q.Close();
    q.ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(0);
    q.ParamByName(QStringLiteral("CHAVE")).SetAsFloat(chave);
    // The three situations are switched on together so that the title is not left out of the
    // result because of the one it is in.
    for (const char* situacao : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        q.ParamByName(QString::fromLatin1(situacao)).SetAsString(QStringLiteral("S"));
    q.Open();
    // Edit needs a row, so an empty result stays in browse state.
    if (!q.IsEmpty())
        q.Edit();
    // The header (key, names) follows the instalment the tabs now show.
    detalhe_->AtualizaRotulos();
    detalhe_->PageControl1->setCurrentWidget(detalhe_->TabSheet1);
    detalhe_->DuvuviDBDateTimeEdit2->setFocus();
    // Leaving the original due date copies it into the due date, as for a new title.
    detalhe_->gerou_parcela = 1;
}
