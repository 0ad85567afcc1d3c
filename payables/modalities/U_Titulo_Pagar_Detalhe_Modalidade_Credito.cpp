/*
 * Describes the credit sheets of a payable title's payment details and drives what happens when
 * the user leaves or searches their fields. Folhas returns a table of sheets whose builder
 * functions create the controls later, so Liga, which dereferences the control members, must run
 * after the sheets are built. Most sheets edit the same fields of one record, such as
 * CODIGO_BANCO_FORNECEDOR, and the exits read and write that record through form_ rather than
 * passing values between controls. Payee locking works across the whole form: TravaFavorecido
 * remembers the edits it locked, and DestravaFavorecido releases exactly those.
 */
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Credito.h"

#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Abas.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Pix.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Tributo.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "shared/U_KORVU.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>

namespace {

// The payee's bank, agency and account of a credit, and the labels the system names (none: plain
// labels).
struct TNomesConta {
    // The entries in Folhas fill these by position, so the order is a contract: bank, search,
    // name, agency, agency digit, account, account digit. For example, the DBEdit6 sheet passes
    // DBEdit7, DBEdit9, DBEdit8, DBEdit10, which makes DBEdit9 the agency digit and DBEdit8 the
    // account.
    TNomeControle banco, busca, nomeBanco, agencia, digitoAgencia, conta, digitoConta;
    TNomeControle rotuloAgencia = {}, rotuloDigitoAgencia = {}, rotuloConta = {}, rotuloDigitoConta = {};
};

// Field names and lengths are fixed here, so each sheet built through it edits the same record
// columns and differs only in control names. A change of length or column reaches all those sheets
// at once.
void cmConta(TGradeModalidade& g, const TNomesConta& n)
{
    QWidget* p = g.Painel();
    g.Campo(QStringLiteral("Banco"), {cmEdit(p, n.banco, "CODIGO_BANCO_FORNECEDOR", 60), cmBusca(p, n.busca),
                                      cmTexto(p, n.nomeBanco, "BANCO_CREDITO")});
    // The four labels are separate widgets under an empty row caption, because a row has one
    // caption and this one holds four inputs. It also lets TabCreditoCCItau and
    // TabCreditoCCBradesco bind the labels to members of their own.
    auto* rotuloAgencia = cmRotuloCampo(p, n.rotuloAgencia, QStringLiteral("Agência"));
    auto* agencia = cmEdit(p, n.agencia, "CODIGO_AGENCIA_FORNECEDOR", 70, 5);
    auto* rotuloDigitoAgencia = cmRotuloCampo(p, n.rotuloDigitoAgencia, QStringLiteral("Dígito"));
    auto* digitoAgencia = cmEdit(p, n.digitoAgencia, "DIGITO_AGENCIA_FORNECEDOR", 36, 2);
    auto* rotuloConta = cmRotuloCampo(p, n.rotuloConta, QStringLiteral("Conta Corrente"));
    auto* conta = cmEdit(p, n.conta, "CONTA_CORRENTE_FORNECEDOR", 120, 20);
    auto* rotuloDigitoConta = cmRotuloCampo(p, n.rotuloDigitoConta, QStringLiteral("Dígito"));
    auto* digitoConta = cmEdit(p, n.digitoConta, "DIGITO_CONTA_FORNECEDOR", 36, 3);
    g.Campo(QString(), {rotuloAgencia, agencia, rotuloDigitoAgencia, digitoAgencia, rotuloConta, conta, rotuloDigitoConta, digitoConta});
}

// The credit of the banks whose lists come from the views: the account, the chamber (beside the
// debit form where the bank has one) and the three purposes of the bank's lists.
struct TNomesCreditoLista {
    // Positional as well: the nested account names come first, then the chamber with its list, the
    // debit form and the three combos.
    TNomesConta conta;
    TNomeControle camara;
    TListaCodigo listaCamara;
    // An entry passes {} here to leave the debit form out, as tabBanrisulContaCorrente and
    // TbSCreditoCCSicredi do; cmCreditoLista tests it.
    TNomeControle indicativo;  // none: no debit form
    TNomeControle finalidadeDoc, compTipoServico, finalidadeTed;
};

// Adds the account rows through cmConta first, then the chamber row, then the three combos. The
// combos are created without a list here; Liga gives them their sources later.
void cmCreditoLista(TGradeModalidade& g, const TNomesCreditoLista& n)
{
    QWidget* f = g.Painel();
    cmConta(g, n.conta);
    // With a debit form the two groups share one row; without it the chamber takes the full width
    // and is laid out with 3 instead of 1.
    if (n.indicativo)
        g.Lado({cmGrupo(f, n.camara, QStringLiteral("Câmara de Compensação"), n.listaCamara, 1),
                cmGrupo(f, n.indicativo, QStringLiteral("Forma de Pagamento"), TListaCodigo::IndicativoDebito)});
    else
        g.Inteiro(cmGrupo(f, n.camara, QStringLiteral("Câmara de Compensação"), n.listaCamara, 3));
    g.Campo(QStringLiteral("Tipo do Serviço"), {cmLista(f, n.finalidadeDoc, "FINALIDADE_DOC", 300)});
    g.Campo(QStringLiteral("Compl. Tipo do Serviço"), {cmLista(f, n.compTipoServico, "COMP_TIPO_SERVICO", 300)});
    g.Campo(QStringLiteral("Finalidade TED"), {cmLista(f, n.finalidadeTed, "FINALIDADE_TED", 300)});
}

// The names are captured by value because the argument is a temporary of the table in Folhas, gone
// long before the returned function builds the sheet. A reference capture would dangle.
std::function<void(TGradeModalidade&)> conta(const TNomesConta& n)
{
    return [n](TGradeModalidade& g) { cmConta(g, n); };
}

// Copies the names for the same reason as conta.
std::function<void(TGradeModalidade&)> creditoLista(const TNomesCreditoLista& n)
{
    return [n](TGradeModalidade& g) { cmCreditoLista(g, n); };
}

// A group's exit: the focus leaves the group (one of its buttons) for a control outside it.
bool dentroDe(const QWidget* grupo, const QWidget* w) { return w && (w == grupo || grupo->isAncestorOf(w)); }

// Qt radio groups have no exit event, so this listens to the application's focus changes. Moving
// between two buttons of the group has both ends inside and does not count. A null new focus
// counts as outside, so the exit also runs when the focus goes to no widget at all.
void ligaSaidaGrupo(QWidget* grupo, QObject* dono, std::function<void()> saida)
{
    // The QPointer turns the handler into a no-op once the group is destroyed, and dono as the
    // context object drops the connection when the form goes. Both are needed since qApp outlives
    // them.
    QObject::connect(qApp, &QApplication::focusChanged, dono, Guarded([grupo = QPointer<QWidget>(grupo), saida](QWidget* antes, QWidget* agora) {
                         if (grupo && dentroDe(grupo, antes) && !dentroDe(grupo, agora))
                             saida();
                     }));
}

}  // namespace

// The branch query text is taken once and reused by each branch search. The form is held by
// reference and must outlive this object.
TFolhasCredito::TFolhasCredito(TF_Titulo_Pagar_Detalhe_Modalidade& form) : SQL_FilialCitiBank(SqlFilialCitiBank()), form_(form) {}

// Spares repeating the class name in the control tables; undefined again after the last builder.
#define M_CREDITO(membro) KORVU_MEMBRO(TFolhasCredito, membro)

// Each entry gives the sheet's name, its caption, the function that builds it and, optionally,
// further groups or special pieces added to it. Nothing is created here. The stored functions
// capture this, so the list must not be used after this object is gone.
std::vector<TFolhaBanco> TFolhasCredito::Folhas()
{
    using L = TListaCodigo;
    // Turns a member function pointer into the plain function type the table expects, so a builder
    // can be listed as &TFolhasCredito::MontaX. The pointer is copied into the lambda because it
    // runs after Folhas has returned.
    const auto especial = [this](void (TFolhasCredito::*monta)(TGradeModalidade&)) {
        return [this, monta](TGradeModalidade& g) { (this->*monta)(g); };
    };
    // Two entries borrow pieces from other parts of the form, form_.Tributo and form_.Pix. They do
    // so inside lambdas, so those pointers are read only when the piece is built and need not be
    // set when Folhas is called.
    return {
        {M_CREDITO(TabSheet_cc), kFolhaCredito, especial(&TFolhasCredito::MontaCreditoPagfor)},
        {M_CREDITO(TabSheet_doc), "DOC - Documento de Ordem de Crédito", especial(&TFolhasCredito::MontaDocPagfor)},
        {M_CREDITO(TabSheet_ChequeOp), "Cheque OP", [this](TGradeModalidade& g) {g.Campo(QStringLiteral("Instrução"), {cmEdit(g.Painel(), M_CREDITO(Edit1), "INSTRUCAO", 330, 40)}); }},
        {M_CREDITO(TabDDA), "Rastreamento de Títulos (DDA)", especial(&TFolhasCredito::MontaDdaPagfor)},
        {M_CREDITO(TabSheet1), kFolhaCredito, conta({M_CREDITO(DBEdit6), M_CREDITO(SpeedButton8), M_CREDITO(DBTextBancoCreditoHSBC), M_CREDITO(DBEdit7), M_CREDITO(DBEdit9), M_CREDITO(DBEdit8), M_CREDITO(DBEdit10)}), {abaGrupo(M_CREDITO(DuvuviDBRadioGroup6), "Tipo de Conta", L::TipoContaCorrentePoupanca), aoLado(abaGrupo(M_CREDITO(rgCamaraCompensacaoHSBC), kCamara, L::CompensacaoDocTed)), abaGrupo(M_CREDITO(DuvuviDBRadioGroup12), kTipoServico, L::FinalidadeHsbc, 3), abaEspecial([this](TGradeModalidade& g) { form_.Tributo->MontaInssHsbc(g); })}},
        {M_CREDITO(TabCreditoCCBB), kFolhaCredito, conta({M_CREDITO(dbeCodBancoForn), M_CREDITO(psqBancoBB1), M_CREDITO(dbtBancoCreditoBB), M_CREDITO(dbAgFornBB), M_CREDITO(dbDigAgFornBB), M_CREDITO(dbCcFornBB), M_CREDITO(dbDigCcFornBB)}), {abaGrupo(M_CREDITO(rgCamaraCompensacaoBB), kCamara, L::CompensacaoDocTed, 2), emPainel(M_CREDITO(pnlTipoServPagBB), true, abaGrupo(M_CREDITO(rgTipoServicoBB), kTipoServico, L::FinalidadeBrasilCredito, 3))}},
        {M_CREDITO(TabCreditoCCReal), kFolhaCredito, conta({M_CREDITO(dbeCodBancoFornReal), M_CREDITO(psqBancoReal1), M_CREDITO(dbtBancoCreditoReal), M_CREDITO(dbAgFornReal), M_CREDITO(dbDigAgFornReal), M_CREDITO(dbCcFornReal), M_CREDITO(dbDigCcFornReal)}), {abaGrupo(M_CREDITO(rgCamaraCompensacaoReal), kCamara, L::CompensacaoDocTed, 2), abaGrupo(M_CREDITO(rgTipoServicoReal), kTipoServico, L::FinalidadeRealCredito, 3)}},
        {M_CREDITO(TabCreditoCCUnb), kFolhaCredito, conta({M_CREDITO(dbeCodBancoFornUnb), M_CREDITO(psqBancoUnb1), M_CREDITO(dbtBancoCreditoUnb), M_CREDITO(dbAgFornUnb), M_CREDITO(dbDigAgFornUnb), M_CREDITO(dbCcFornUnb), M_CREDITO(dbDigCcFornUnb)}), {abaGrupo(M_CREDITO(rgCamaraCompensacaoUnb), kCamara, L::CompensacaoUnibanco, 3), abaGrupo(M_CREDITO(rgTipoServicoUnb), kTipoServico, L::FinalidadeUnibancoCredito, 3)}},
        {M_CREDITO(TabCreditoCCCtb), kFolhaCredito, conta({M_CREDITO(dbeCodBancoFornCtb), M_CREDITO(psqBancoCtb1), M_CREDITO(dbtBancoCreditoCtb), M_CREDITO(dbAgFornCtb), M_CREDITO(dbDigAgFornCtb), M_CREDITO(dbCcFornCtb), M_CREDITO(dbDigCcFornCtb)}), {abaEspecial(especial(&TFolhasCredito::MontaFilialCitibank))}},
        {M_CREDITO(TabCreditoCCItau), kFolhaCredito, conta({M_CREDITO(dbeCodBancoFornItau), M_CREDITO(psqBancoItau1), M_CREDITO(dbtBancoCreditoItau), M_CREDITO(dbAgFornItau), M_CREDITO(dbDigAgFornItau), M_CREDITO(dbCcFornItau), M_CREDITO(dbDigCcFornItau), M_CREDITO(lblAgFornItau), M_CREDITO(lblDigAgFornItau), M_CREDITO(lblContaFornItau), M_CREDITO(lblDigContaFornItau)}), {abaGrupo(M_CREDITO(rgTipoServicoItau), kTipoServico, L::FinalidadeItauCredito, 3)}},
        {M_CREDITO(TabCreditoCCSantander), kFolhaCredito, conta({M_CREDITO(dbeCodBancoFornSantander), M_CREDITO(psqBancoSantander1), M_CREDITO(dbtBancoCreditoSantander), M_CREDITO(dbAgFornSantander), M_CREDITO(dbDigAgFornSantander), M_CREDITO(dbCcFornSantander), M_CREDITO(dbDigCcFornSantander)}), {abaEspecial(especial(&TFolhasCredito::MontaContaSantander)), emPainel(M_CREDITO(pnlTipoServicoSantander), false, abaGrupo(M_CREDITO(rgTipoServicoSantander), kTipoServico, L::FinalidadeSantander, 3))}},
        {M_CREDITO(TabCreditoCCBradesco), kFolhaCredito, conta({M_CREDITO(dbeCodBancoFornBradesco), M_CREDITO(psqBancoBradesco), M_CREDITO(dbtBancoCreditoBradesco), M_CREDITO(dbAgFornBradesco), M_CREDITO(dbDigAgFornBradesco), M_CREDITO(dbCcFornBradesco), M_CREDITO(dbDigCcFornBradesco), M_CREDITO(lblAgFornBradesco), M_CREDITO(lblDigAgFornBradesco), M_CREDITO(lblContaFornBradesco), M_CREDITO(lblDigContaFornBradesco)}), {abaGrupo(M_CREDITO(rgTipoServicoBradesco), kTipoServico, L::FinalidadeBradescoCnab240, 3)}},
        {M_CREDITO(TbSCreditoCCSicoob), kFolhaCredito, creditoLista({{M_CREDITO(DBEdit156), M_CREDITO(SpeedButton29), M_CREDITO(dbtBancoCreditoSicoob), M_CREDITO(dbAgFornSicoob), M_CREDITO(dbDigAgFornSicoob), M_CREDITO(dbCcFornSicoob), M_CREDITO(dbDigCcFornSicoob)}, M_CREDITO(cxDBRadioGroup28), L::CompensacaoDocTed, M_CREDITO(rgIndicativoSicoob), M_CREDITO(lkcFinalidadeDocSicoob), M_CREDITO(lkcCompTipoServicoSicoob), M_CREDITO(lkcFinalidadeTedSicoob)})},
        {M_CREDITO(tabSofisaContaCorrente), kFolhaCredito, creditoLista({{M_CREDITO(edtSofisaBancoFornecedor), M_CREDITO(btnSofisaBancoFornecedor), M_CREDITO(dbtBancoCreditoSofisa), M_CREDITO(edtSofisaAgenciaFornecedor), M_CREDITO(edtSofisaDigitoAgenciaFornecedor), M_CREDITO(edtSofisaContaCorrenteFornecedor), M_CREDITO(edtSofisaDigitoContaCorrenteFornecedor)}, M_CREDITO(rgpSofisaCamaraCompensacao), L::CompensacaoDocTed, M_CREDITO(rgIndicativoSofisa), M_CREDITO(lkcFinalidadeDocSofisa), M_CREDITO(lkcCompTipoServicoSofisa), M_CREDITO(lkcFinalidadeTedSofisa)})},
        {M_CREDITO(tabBanrisulContaCorrente), kFolhaCredito, creditoLista({{M_CREDITO(edtBanrisulBancoFornecedor), M_CREDITO(btnBanrisulBancoFornecedor), M_CREDITO(dbtBancoCreditoBanrisul), M_CREDITO(edtBanrisulAgenciaFornecedor), M_CREDITO(edtBanrisulDigitoAgenciaFornecedor), M_CREDITO(edtBanrisulContaCorrenteFornecedor), M_CREDITO(edtBanrisulDigitoContaCorrenteFornecedor)}, M_CREDITO(rgpBanrisulCamaraCompensacao), L::CompensacaoBanrisul, {}, M_CREDITO(lkcFinalidadeDocBanrisul), M_CREDITO(lkcCompTipoServicoBanrisul), M_CREDITO(lkcFinalidadeTedBanrisul)}), {abaEspecial([this](TGradeModalidade& g) { form_.Pix->MontaPixBanrisul(g); })}},
        {M_CREDITO(tabSafraContaCorrente), kFolhaCredito, conta({M_CREDITO(edtSafraBancoFornecedor), M_CREDITO(btnSafraBancoFornecedor), M_CREDITO(dbtBancoCreditoSafra), M_CREDITO(edtSafraAgenciaFornecedor), M_CREDITO(edtSafraDigitoAgenciaFornecedor), M_CREDITO(edtSafraContaCorrenteFornecedor), M_CREDITO(edtSafraDigitoContaCorrenteFornecedor)}), {emPainel(M_CREDITO(pnlSafraCamaraCompensacao), false, abaGrupo(M_CREDITO(rgpSafraCamaraCompensacao), kCamara, L::CompensacaoSafra, 3)), abaGrupo(M_CREDITO(rgSafraTipoDocumento), "Tipo de Documento", L::TipoDocumentoSafra, 2), aoLado(abaGrupo(M_CREDITO(rgSafraCodigoOcorrencia), "Ocorrência", L::OcorrenciaSafra, 2))}},
        {M_CREDITO(TbSCreditoCCSicredi), kFolhaCredito, creditoLista({{M_CREDITO(Edt_CredioBancoFornecedorSicredi), M_CREDITO(SpB_CredioBancoFornecedorSicredi), M_CREDITO(dbtBancoCreditoSicredi), M_CREDITO(dbAgFornSicredi), M_CREDITO(dbDigAgFornSicredi), M_CREDITO(dbCcFornSicredi), M_CREDITO(dbDigCcFornSicredi)}, M_CREDITO(RGCompensacaoSicredi), L::CompensacaoDocTed, {}, M_CREDITO(lkcFinalidadeDocSicredi), M_CREDITO(lkcCompTipoServicoSicredi), M_CREDITO(lkcFinalidadeTedSicredi)})},
    };
}

// --- The pieces of one sheet alone ---------------------------------------------------------------------------

void TFolhasCredito::MontaCreditoPagfor(TGradeModalidade& g)
{
    QWidget* f = g.Painel();
    g.Campo(QStringLiteral("Banco"), {cmEdit(f, M_CREDITO(DBEdit19), "CODIGO_BANCO_FORNECEDOR", 60), cmBusca(f, M_CREDITO(SpeedButton2)),
                                      cmTexto(f, M_CREDITO(DBTextBancoCreditoBrd), "BANCO_CREDITO")});
    // Same columns and lengths as in cmConta, but packed in one captioned row without separate
    // labels, which is why this sheet does not use cmConta.
    g.Campo(QStringLiteral("Agência / Conta"), {cmEdit(f, M_CREDITO(DBEditAgenciaBrd), "CODIGO_AGENCIA_FORNECEDOR", 70, 5),
                                                cmEdit(f, M_CREDITO(DBEditDigitoAgenciaBrd), "DIGITO_AGENCIA_FORNECEDOR", 36, 2),
                                                cmEdit(f, M_CREDITO(DBEditContaBrd), "CONTA_CORRENTE_FORNECEDOR", 120, 20),
                                                cmEdit(f, M_CREDITO(DBEditDigitoContaBrd), "DIGITO_CONTA_FORNECEDOR", 36, 3)});
    // The document type's caption right above its options (both shown and hidden together).
    auto* caixaDoc = new QWidget(f);
    auto* cd = new QVBoxLayout(caixaDoc);
    cd->setContentsMargins(0, 0, 0, 0);
    cd->setSpacing(2);
    cd->addWidget(cmRotuloCampo(caixaDoc, M_CREDITO(Label45), QStringLiteral("Tipo de Documento")));
    // The group gets an empty caption because Label45 above it serves as one; a caption here would
    // show the title twice.
    cd->addWidget(cmGrupo(caixaDoc, M_CREDITO(DuvuviRadioGroup5), QString(), TListaCodigo::TipoDocumentoPagfor, 3));
    g.Lado({cmGrupo(f, M_CREDITO(DuvuviRadioGroup1), QStringLiteral("Tipo de Conta"), TListaCodigo::TipoContaCorrentePoupanca), caixaDoc});
    auto* rotuloHora = cmRotuloCampo(f, M_CREDITO(Label3), QStringLiteral("Horário de Consulta de Saldo"));
    g.Campo(QString(), {rotuloHora, cmHora(f, M_CREDITO(DuvuviDBDateTimeEdit1), "HORA_CONSULTA_SALDO")});
}

void TFolhasCredito::MontaDocPagfor(TGradeModalidade& g)
{
    QWidget* f = g.Painel();
    g.Campo(QStringLiteral("Banco"), {cmEdit(f, M_CREDITO(DBEdit26), "CODIGO_BANCO_FORNECEDOR", 60), cmBusca(f, M_CREDITO(SpeedButton3))});
    // The choice in DuvuviRadioGroup2 decides which of the two purpose groups below is visible,
    // see DuvuviRadioGroup2Click.
    g.Lado({cmGrupo(f, M_CREDITO(DuvuviRadioGroup2), QStringLiteral("Tipo DOC/TED"), TListaCodigo::TitularidadePagfor),
            cmGrupo(f, M_CREDITO(DuvuviDBRadioGroup1), QStringLiteral("Tipo de Conta"), TListaCodigo::TipoContaPagforDoc, 2)});
    g.Inteiro(cmGrupo(f, M_CREDITO(DuvuviRadioGroup3), QStringLiteral("Finalidade"), TListaCodigo::FinalidadePagforDoc, 3));
    // The purpose of the payable title itself; bound to the title by Liga.
    auto* titulo = cmGrupo(f, M_CREDITO(DuvuviRadioGroup4), QStringLiteral("Finalidade"), TListaCodigo::FinalidadePagforTitulo, 2);
    // Setting an invalid QVariant removes a dynamic property in Qt. Without this the group would
    // still carry campoModalidade and be taken for a control of the modality record, while its
    // value belongs to the title.
    titulo->setProperty("campoModalidade", QVariant());
    titulo->setProperty("campoTitulo", QStringLiteral("FINALIDADE_DOC"));
    g.Inteiro(titulo);
    g.Campo(QString(), {cmRotuloCampo(f, M_CREDITO(Label2), QStringLiteral("Horário de Consulta de Saldo")),
                        cmHora(f, M_CREDITO(DuvuviDBDateTimeEdit4), "HORA_CONSULTA_SALDO")});
}

void TFolhasCredito::MontaDdaPagfor(TGradeModalidade& g)
{
    QWidget* f = g.Painel();
    g.Campo(QStringLiteral("Banco"), {cmEdit(f, M_CREDITO(DBEdit115), "CODIGO_BANCO_FORNECEDOR", 60), cmBusca(f, M_CREDITO(SpeedButton4))});
    g.Campo(QStringLiteral("Código de Rastreamento"), {cmEdit(f, M_CREDITO(DBEditRastreamentoBrd), "CODIGO_RASTREAMENTO", 220, 30)});
    g.Lado({cmGrupo(f, M_CREDITO(cxDBRadioGroup10), QStringLiteral("Tipo de Conta"), TListaCodigo::TipoContaCorrentePoupanca),
            cmGrupo(f, M_CREDITO(cxDBRadioGroup18), QStringLiteral("Tipo de Documento"), TListaCodigo::TipoDocumentoPagfor, 2)});
    // The fields for a boleto of another bank sit in a panel with a grid of its own, so
    // DBEdit115Exit can show or hide all the rows with one call.
    auto* painel = cmPainel(f, M_CREDITO(Panel14));
    TGradeModalidade gp(painel);
    // These edits have no member behind them; no code here refers to them one by one, only through
    // their field or their panel.
    gp.Campo(QStringLiteral("Moeda / Dígito"), {cmEditSemNome(painel, "MOEDA", 36, 1), cmEditSemNome(painel, "DIGITO_CODIGO_BARRA", 36, 1)});
    gp.Campo(QStringLiteral("Campo Livre"), {cmEditSemNome(painel, "CAMPO_LIVRE", 240, 25)});
    gp.Campo(QStringLiteral("Reconhecimento / Alegação"),
             {cmEditSemNome(painel, "RECONHECIMENTO_DIVIDA", 36, 2), cmEditSemNome(painel, "CODIGO_MOTIVO_ALEGACAO", 60, 4)});
    g.Inteiro(painel);
}

void TFolhasCredito::MontaFilialCitibank(TGradeModalidade& g)
{
    QWidget* f = g.Painel();
    // The label starts without text of its own; FilialCitiBankExit writes the branch found for the
    // typed code into it.
    g.Inteiro(cmPainelCampo(f, M_CREDITO(pnlFilialCCCtb), QStringLiteral("Filial de Destino"),
                            {cmEdit(f, M_CREDITO(dbeFilialCitiBank), "CODIGO_FILIAL", 50, 3), cmBusca(f, M_CREDITO(psqFilialCitiBank)),
                             cmRotulo(f, M_CREDITO(lblFilialCitiBank))}));
}

void TFolhasCredito::MontaContaSantander(TGradeModalidade& g)
{
    QWidget* f = g.Painel();
    // Each group sits in its own panel so that it can be shown or hidden as a block. A layout
    // constructed with the panel as parent installs itself on it and is owned by it, so the
    // pointer needs no keeping.
    auto* conta = cmPainel(f, M_CREDITO(pnlTipoContaSantander));
    (new QHBoxLayout(conta))
        ->addWidget(cmGrupo(conta, M_CREDITO(rgTipoContaSantander), QStringLiteral("Tipo de Conta"), TListaCodigo::TipoContaSantander));
    auto* camara = cmPainel(f, M_CREDITO(pnlCamaraCompensacaoSantander));
    (new QHBoxLayout(camara))
        ->addWidget(cmGrupo(camara, M_CREDITO(rgCamaraCompensacaoSantander), QStringLiteral("Câmara de Compensação"),
                            TListaCodigo::CompensacaoSantander, 2));
    auto* fgts = cmPainel(f, M_CREDITO(pnlFGTSSantander));
    g.Lado({conta, camara, fgts});
}

#undef M_CREDITO

// --- The lookups and the fields' exits -----------------------------------------------------------------------

void TFolhasCredito::Liga()
{
    // The payee bank of a credit: its exit and its search (F3).
    using V = TVariante;
    // One row per sheet: the bank edit, its search button and how strict the exit is. V::Recusa
    // holds the user in the field on an unknown bank, V::Avisa warns but lets the exit finish,
    // V::DefineOuLimpa silently stores or clears the name, and V::SoNome tolerates a failed
    // lookup. A new sheet needs a row here to get both its exit and its search.
    const struct {
        TDBEdit* edit;
        QToolButton* busca;
        V variante;
    } creditos[] = {
        {dbeCodBancoFornReal, psqBancoReal1, V::DefineOuLimpa},     {dbeCodBancoFornUnb, psqBancoUnb1, V::DefineOuLimpa},
        {dbeCodBancoFornCtb, psqBancoCtb1, V::DefineOuLimpa},       {dbeCodBancoFornItau, psqBancoItau1, V::DefineOuLimpa},
        {dbeCodBancoFornSantander, psqBancoSantander1, V::DefineOuLimpa}, {dbeCodBancoForn, psqBancoBB1, V::Brasil},
        {dbeCodBancoFornBradesco, psqBancoBradesco, V::Avisa},      {edtBanrisulBancoFornecedor, btnBanrisulBancoFornecedor, V::Recusa},
        {edtSafraBancoFornecedor, btnSafraBancoFornecedor, V::Recusa}, {edtSofisaBancoFornecedor, btnSofisaBancoFornecedor, V::Recusa},
        {Edt_CredioBancoFornecedorSicredi, SpB_CredioBancoFornecedorSicredi, V::Recusa},
        {DBEdit19, SpeedButton2, V::SoNome},                        {DBEdit6, SpeedButton8, V::SoNome},
        {DBEdit156, SpeedButton29, V::Recusa},                      {DBEdit115, SpeedButton4, V::SoNome}};
    for (const auto& c : creditos) {
        // The edit and the variant are copied into the lambdas because the table is local to Liga
        // and is gone when the handlers run.
        c.edit->OnExit = [this, e = c.edit, v = c.variante](QObject*) { BancoCreditoExit(e, v); };
        // The search ends in the same BancoCreditoExit as typing does, so a picked bank gets its
        // name stored and its checks run as well.
        QObject::connect(c.busca, &QToolButton::clicked, &form_, Guarded([this, e = c.edit, v = c.variante] {
                             form_.PesquisaBanco(e, [this, e, v] { BancoCreditoExit(e, v); });
                         }));
        // This sheet has its own F3 binding. Of the others, only the psqBancoReal1 one passes a
        // condition: F3 works there while the button is enabled, so it follows the disabling done
        // in TravaFavorecido. The rest pass an empty function.
        if (c.edit == Edt_CredioBancoFornecedorSicredi)
            LigaF3Sicredi(c.edit, c.busca);
        else
            LigaF3(c.edit, c.busca, c.busca == psqBancoReal1 ? std::function<bool()>([b = c.busca] { return b->isEnabled(); }) : std::function<bool()>());
    }
    // DBEdit26 is not in the table, so it has a search but no exit of its own. It shares
    // CODIGO_BANCO_FORNECEDOR with DBEdit19, so once a bank is picked the name is refreshed
    // through DBEdit19, provided that edit has text.
    QObject::connect(SpeedButton3, &QToolButton::clicked, &form_, Guarded([this] {
                         form_.PesquisaBanco(DBEdit26, [this] {
                             if (!DBEdit19->text().trimmed().isEmpty())
                                 BancoCreditoExit(DBEdit19, TVariante::SoNome);
                         });
                     }));
    LigaF3(DBEdit26, SpeedButton3);

    // The Citibank branch of the fixed list.
    QObject::connect(psqFilialCitiBank, &QToolButton::clicked, &form_, Guarded([this] {
                         form_.PesquisaCampo(dbeFilialCitiBank, {SQL_FilialCitiBank, 1, QStringLiteral("CODIGO_FILIAL"), false, true});
                         // The label is not bound to the record, so it is refreshed by hand after
                         // the search.
                         FilialCitiBankExit();
                     }));
    LigaF3(dbeFilialCitiBank, psqFilialCitiBank);
    dbeFilialCitiBank->OnExit = [this](QObject*) { FilialCitiBankExit(); };

    // The Pag-For and HSBC fields whose exits fill their defaults.
    for (QRadioButton* b : DuvuviRadioGroup2->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        QObject::connect(b, &QRadioButton::clicked, &form_, Guarded([this] { DuvuviRadioGroup2Click(); }));
    // Leaving these groups fills defaults and, for the first three, may move the focus on to the
    // next group of the sheet.
    ligaSaidaGrupo(DuvuviRadioGroup2, &form_, [this] { DuvuviRadioGroup2Exit(); });
    ligaSaidaGrupo(DuvuviRadioGroup3, &form_, [this] { DuvuviRadioGroup3Exit(); });
    ligaSaidaGrupo(cxDBRadioGroup10, &form_, [this] { cxDBRadioGroup10Exit(); });
    ligaSaidaGrupo(DuvuviDBRadioGroup6, &form_, [this] { FinalidadeHsbcExit(); });
    DuvuviDBDateTimeEdit4->OnExit = [this](QObject*) { DuvuviDBDateTimeEdit4Exit(); };
    // The same default is wanted whether the user leaves DBEdit5 or the account type group;
    // whichever comes first fills it, and the second finds the field filled.
    form_.Abas->DBEdit5->OnExit = [this](QObject*) { FinalidadeHsbcExit(); };
    // The DDA sheet's bank: its name (the register's exit), then the panel of another bank's boleto.
    auto nomeBanco = std::move(DBEdit115->OnExit);
    DBEdit115->OnExit = [this, nomeBanco](QObject* s) {
        try {
            if (nomeBanco)
                nomeBanco(s);
        } catch (const Exception&) {
            // The bank's name is a help to the clerk; a failure to find it does not hold the exit.
        }
        // Outside the try block, so the panel is updated even when the name lookup raised an
        // Exception.
        DBEdit115Exit();
    };

    // The four combos of each kind share one query of the form, so they all offer whatever rows
    // that query currently holds.
    for (TDBLookupCombo* c : {lkcFinalidadeDocSicoob, lkcFinalidadeDocSofisa, lkcFinalidadeDocBanrisul, lkcFinalidadeDocSicredi})
        c->SetListSource(form_.Q_FinalidadeDocPagto, QStringLiteral("finalidade_doc"), QStringLiteral("descricao_finalidade_doc"));
    for (TDBLookupCombo* c : {lkcCompTipoServicoSicoob, lkcCompTipoServicoSofisa, lkcCompTipoServicoBanrisul, lkcCompTipoServicoSicredi})
        c->SetListSource(form_.Q_CompTipoServicoPagto, QStringLiteral("comp_tipo_servico"), QStringLiteral("descricao_comp_tipo_servico"));
    for (TDBLookupCombo* c : {lkcFinalidadeTedSicoob, lkcFinalidadeTedSofisa, lkcFinalidadeTedBanrisul, lkcFinalidadeTedSicredi})
        c->SetListSource(form_.Q_FinalidadeTedPagto, QStringLiteral("finalidade_ted"), QStringLiteral("descricao_finalidade_ted"));
}

// Reacts to a new payee bank: looks its name up by code and stores it in BANCO_CREDITO, with the
// variant choosing what blank and unknown codes do. It is called from the edits' exits and again
// after a search.
void TFolhasCredito::BancoCreditoExit(TDBEdit* edit, TVariante variante)
{
    // Without an open record there is nothing to read or write, so the exit passes silently.
    if (!form_.MainTable || !form_.MainTable->Active())
        return;
    // The code comes from the record, not from the edit, so the edit's text must already have been
    // written to the field. The edit matters only for its text in V::Recusa, for the focus and for
    // two special cases.
    const QVariant codigo = form_.ValorCampo(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    // A lambda, so the database is queried only in the branches that need the name and not for a
    // blank code that is skipped.
    const auto nome = [&] {
        return BuscaValor(QStringLiteral("KORVU_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"), QString(), codigo).toString();
    };
    const auto define = [this](const QString& nomeBanco) { form_.DefineCampo(QStringLiteral("BANCO_CREDITO"), nomeBanco); };
    using V = TVariante;
    switch (variante) {
    case V::DefineOuLimpa:
        // A blank code clears the name, so no name of an earlier bank is left beside it. An
        // unknown code stores whatever the lookup gives, without a message.
        define(VazioModalidade(codigo) ? QString() : nome());
        break;
    case V::Brasil:
        // Unlike the case above, a blank code leaves the stored name as it was.
        if (VazioModalidade(codigo))
            break;
        define(nome());
        // The comparison is numeric, so both "1" and "001" match. For that bank the clearing house
        // code is emptied; for others it is kept.
        if (codigo.toLongLong() == 1)
            form_.DefineCampo(QStringLiteral("CODIGO_COMPENSACAO"), QString());
        break;
    case V::Avisa:
        if (VazioModalidade(codigo)) {
            define(QString());
            break;
        }
        define(nome());
        // Checks the name as read back from the record after storing it. The unknown code stays in
        // place and the method goes on to the refresh at the end.
        if (form_.ValorCampo(QStringLiteral("BANCO_CREDITO")).toString().isEmpty()) {
            MessageDlg(QStringLiteral("Banco não encontrado. Verifique!"), mtError, mbOK);
            // The focus is in the middle of moving during an exit, so it is sent back on the next
            // turn of the event loop. With the edit as context, the call is dropped if the edit is
            // destroyed before then.
            QTimer::singleShot(0, edit, [edit] { edit->setFocus(); });
        }
        break;
    case V::Recusa: {
        // A blank edit may be left freely and the stored name is not touched. The text is tested
        // here, not the record's code.
        if (edit->text().trimmed().isEmpty())
            break;
        const QString n = nome();
        if (n.isEmpty()) {
            MessageDlg(edit == Edt_CredioBancoFornecedorSicredi ? QStringLiteral("Banco do fornecedor não localizado! Por favor, verifique.")
                                                                : QStringLiteral("Banco do Fornecedor não Localizado! Por favor, verifique!"),
                       mtError, mbOK);
            // The old name must be cleared and the focus return queued before Abort, because Abort
            // ends the exit and nothing below it runs, the refresh included.
            define(QString());
            QTimer::singleShot(0, edit, [edit] { edit->setFocus(); });
            Abort();
        }
        define(n);
        break;
    }
    case V::SoNome:
        // On this sheet a blank, zero or non-numeric code converts to 0 and skips the lookup,
        // keeping the current name. The other V::SoNome edits look up even then.
        if (edit == DBEdit6 && codigo.toLongLong() == 0)
            break;
        try {
            define(nome());
        } catch (const Exception&) {
            // The name is only shown.
        }
        break;
    }
    // Reached by each case that was not aborted, including those that stored nothing, so the
    // controls are brought in line with the record after every completed exit.
    AtualizaControlesModalidade(&form_);
}

// Finds the branch name in the fixed list, not in the database. An inactive table, a blank code or
// an unknown code all give an empty label, so no earlier name remains. The scan has no early stop:
// with a repeated code the last entry wins.
void TFolhasCredito::FilialCitiBankExit()
{
    const QString codigo = form_.MainTable && form_.MainTable->Active() ? form_.ValorCampo(QStringLiteral("CODIGO_FILIAL")).toString() : QString();
    QString filial;
    for (const TFilialCitibank& f : FiliaisCitibank())
        if (!codigo.isEmpty() && f.Codigo == codigo)
            filial = f.Filial;
    lblFilialCitiBank->setText(filial);
}

// --- The Pag-For and HSBC fields --------------------------------------------------------------------------

void TFolhasCredito::DuvuviRadioGroup2Click()
{
    // Only index 1 selects the title's purpose group; index 0 or no selection (-1) shows
    // DuvuviRadioGroup3, so exactly one of the two is marked visible. Qt's clicked signal is not
    // emitted by setChecked, so a choice set from code does not come through here.
    const bool mesmaTitularidade = DuvuviRadioGroup2->ItemIndex() == 1;
    DuvuviRadioGroup3->setVisible(!mesmaTitularidade);
    DuvuviRadioGroup4->setVisible(mesmaTitularidade);
}

void TFolhasCredito::DuvuviRadioGroup2Exit()
{
    // Only a blank purpose gets the default 1, and only while editing; a chosen one is kept. The
    // focus then goes to whichever purpose group DuvuviRadioGroup2Click left visible.
    if (form_.Editando() && VazioModalidade(form_.ValorCampo(QStringLiteral("FINALIDADE_DOC"))))
        form_.DefineCampo(QStringLiteral("FINALIDADE_DOC"), 1);
    (DuvuviRadioGroup3->isVisible() ? static_cast<QWidget*>(DuvuviRadioGroup3) : DuvuviRadioGroup4)->setFocus();
}

void TFolhasCredito::DuvuviRadioGroup3Exit()
{
    // One-digit codes are treated like a blank: "1" and "2" both become "01", while "01" or "02"
    // stay and the focus is not moved. Outside editing the value is kept, but the focus still goes
    // to the account type.
    const QString conta = form_.ValorCampo(QStringLiteral("TIPO_CONTA")).toString().trimmed();
    if (conta.isEmpty() || conta == u"1" || conta == u"2") {
        if (form_.Editando())
            form_.DefineCampo(QStringLiteral("TIPO_CONTA"), QStringLiteral("01"));
        DuvuviDBRadioGroup1->setFocus();
    }
}

void TFolhasCredito::DuvuviDBDateTimeEdit4Exit()
{
    // On this sheet the field is expected to hold exactly C or D, in upper case; anything else,
    // blank included, becomes C while editing. The DDA sheet's Campo Livre edit is bound to the
    // same column.
    const QString tipo = form_.ValorCampo(QStringLiteral("CAMPO_LIVRE")).toString().trimmed();
    if (form_.Editando() && tipo != u"C" && tipo != u"D")
        form_.DefineCampo(QStringLiteral("CAMPO_LIVRE"), QStringLiteral("C"));
    // Unconditional: leaving the time always leads back to the DOC/TED type, whether or not a
    // default was stored.
    DuvuviRadioGroup2->setFocus();
}

void TFolhasCredito::DBEdit115Exit()
{
    const QVariant banco = form_.ValorCampo(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    // Hidden for a blank code and for 237, shown for any other bank. The comparison is numeric, so
    // "0237" hides it too.
    Panel14->setVisible(!VazioModalidade(banco) && banco.toLongLong() != 237);
}

void TFolhasCredito::cxDBRadioGroup10Exit()
{
    // When the document type is not on screen, neither its default nor the focus move applies.
    if (!cxDBRadioGroup18->isVisible())
        return;
    if (form_.Editando() && VazioModalidade(form_.ValorCampo(QStringLiteral("TIPO_DOCUMENTO"))))
        form_.DefineCampo(QStringLiteral("TIPO_DOCUMENTO"), QStringLiteral("01"));
    cxDBRadioGroup18->setFocus();
}

void TFolhasCredito::FinalidadeHsbcExit()
{
    // Writes 20 only over a blank purpose. DuvuviRadioGroup2Exit defaults the same column to 1, so
    // whichever runs first decides and the other leaves it alone.
    if (form_.Editando() && VazioModalidade(form_.ValorCampo(QStringLiteral("FINALIDADE_DOC"))))
        form_.DefineCampo(QStringLiteral("FINALIDADE_DOC"), 20);
}

// --- The payee ------------------------------------------------------------------------------------------------

void TFolhasCredito::TravaFavorecido(bool travar)
{
    // The buttons follow the flag in both directions, unlike the edits below, which are only ever
    // locked here. Only the buttons in this list take part, so a new search button must be added
    // to it to be locked.
    for (QToolButton* b : {SpeedButton2, SpeedButton8, psqBancoBB1, psqBancoReal1, psqBancoUnb1, psqBancoCtb1, psqBancoItau1, psqBancoSantander1,
                           psqBancoBradesco, SpeedButton29})
        b->setEnabled(!travar);
    static const QStringList campos = {QStringLiteral("CODIGO_BANCO_FORNECEDOR"), QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"),
                                       QStringLiteral("DIGITO_AGENCIA_FORNECEDOR"), QStringLiteral("DIGITO_CONTA_FORNECEDOR"),
                                       QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), QStringLiteral("CONTA_CORRENTE_FORNECEDOR"),
                                       QStringLiteral("CNPJ_CPF_FAVORECIDO")};
    // Only locks: an edit the form of payment locked stays locked for a title without a payee.
    for (TDBEdit* e : form_.findChildren<TDBEdit*>()) {
        // An edit that is already read-only is not recorded, so DestravaFavorecido will not open
        // one locked elsewhere. This also makes a second call with true harmless: the edits locked
        // by the first are skipped and not recorded twice.
        if (travar && campos.contains(e->property("campoModalidade").toString()) && !e->isReadOnly()) {
            e->setReadOnly(true);
            travadosFavorecido_.append(e);
        }
        // Applies to all edits of the form, not just the payee's, and replaces any style sheet set
        // before. DestravaFavorecido does not touch the colour, so a call of this method with
        // false after it is what removes the grey.
        e->setStyleSheet(e->isReadOnly() ? QStringLiteral("background: palette(button);") : QString());
    }
    // The payee type's buttons ignore the mouse and refuse the focus instead of being disabled, so
    // the chosen option keeps its normal look while neither mouse nor keyboard can change it.
    for (TDBRadioGroup* g : form_.findChildren<TDBRadioGroup*>())
        if (g->property("campoModalidade").toString() == u"TIPO_PESSOA_FAVORECIDO")
            for (QRadioButton* b : g->findChildren<QRadioButton*>())
                b->setAttribute(Qt::WA_TransparentForMouseEvents, travar), b->setFocusPolicy(travar ? Qt::NoFocus : Qt::StrongFocus);
}

void TFolhasCredito::DestravaFavorecido()
{
    // Edits destroyed since the lock have become null pointers and are skipped.
    for (const QPointer<TDBEdit>& e : std::as_const(travadosFavorecido_))
        if (e)
            e->setReadOnly(false);
    // Forgetting them matters: otherwise a later call would open edits that other code has locked
    // in the meantime.
    travadosFavorecido_.clear();
}
