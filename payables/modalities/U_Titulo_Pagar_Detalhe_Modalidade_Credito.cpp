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
    TNomeControle banco, busca, nomeBanco, agencia, digitoAgencia, conta, digitoConta;
    TNomeControle rotuloAgencia = {}, rotuloDigitoAgencia = {}, rotuloConta = {}, rotuloDigitoConta = {};
};

void cmConta(TGradeModalidade& g, const TNomesConta& n)
{
    QWidget* p = g.Painel();
    g.Campo(QStringLiteral("Banco"), {cmEdit(p, n.banco, "CODIGO_BANCO_FORNECEDOR", 60), cmBusca(p, n.busca),
                                      cmTexto(p, n.nomeBanco, "BANCO_CREDITO")});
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
    TNomesConta conta;
    TNomeControle camara;
    TListaCodigo listaCamara;
    TNomeControle indicativo;  // none: no debit form
    TNomeControle finalidadeDoc, compTipoServico, finalidadeTed;
};

void cmCreditoLista(TGradeModalidade& g, const TNomesCreditoLista& n)
{
    QWidget* f = g.Painel();
    cmConta(g, n.conta);
    if (n.indicativo)
        g.Lado({cmGrupo(f, n.camara, QStringLiteral("Câmara de Compensação"), n.listaCamara, 1),
                cmGrupo(f, n.indicativo, QStringLiteral("Forma de Pagamento"), TListaCodigo::IndicativoDebito)});
    else
        g.Inteiro(cmGrupo(f, n.camara, QStringLiteral("Câmara de Compensação"), n.listaCamara, 3));
    g.Campo(QStringLiteral("Tipo do Serviço"), {cmLista(f, n.finalidadeDoc, "FINALIDADE_DOC", 300)});
    g.Campo(QStringLiteral("Compl. Tipo do Serviço"), {cmLista(f, n.compTipoServico, "COMP_TIPO_SERVICO", 300)});
    g.Campo(QStringLiteral("Finalidade TED"), {cmLista(f, n.finalidadeTed, "FINALIDADE_TED", 300)});
}

std::function<void(TGradeModalidade&)> conta(const TNomesConta& n)
{
    return [n](TGradeModalidade& g) { cmConta(g, n); };
}

std::function<void(TGradeModalidade&)> creditoLista(const TNomesCreditoLista& n)
{
    return [n](TGradeModalidade& g) { cmCreditoLista(g, n); };
}

// A group's exit: the focus leaves the group (one of its buttons) for a control outside it.
bool dentroDe(const QWidget* grupo, const QWidget* w) { return w && (w == grupo || grupo->isAncestorOf(w)); }

void ligaSaidaGrupo(QWidget* grupo, QObject* dono, std::function<void()> saida)
{
    QObject::connect(qApp, &QApplication::focusChanged, dono, Guarded([grupo = QPointer<QWidget>(grupo), saida](QWidget* antes, QWidget* agora) {
                         if (grupo && dentroDe(grupo, antes) && !dentroDe(grupo, agora))
                             saida();
                     }));
}

}  // namespace

TFolhasCredito::TFolhasCredito(TF_Titulo_Pagar_Detalhe_Modalidade& form) : SQL_FilialCitiBank(SqlFilialCitiBank()), form_(form) {}

#define M(membro) KORVU_MEMBRO(TFolhasCredito, membro)

std::vector<TFolhaBanco> TFolhasCredito::Folhas()
{
    using L = TListaCodigo;
    const auto especial = [this](void (TFolhasCredito::*monta)(TGradeModalidade&)) {
        return [this, monta](TGradeModalidade& g) { (this->*monta)(g); };
    };
    return {
        {M(TabSheet_cc), kFolhaCredito, especial(&TFolhasCredito::MontaCreditoPagfor)},
        {M(TabSheet_doc), "DOC - Documento de Ordem de Crédito", especial(&TFolhasCredito::MontaDocPagfor)},
        {M(TabSheet_ChequeOp), "Cheque OP", [this](TGradeModalidade& g) {g.Campo(QStringLiteral("Instrução"), {cmEdit(g.Painel(), M(Edit1), "INSTRUCAO", 330, 40)}); }},
        {M(TabDDA), "Rastreamento de Títulos (DDA)", especial(&TFolhasCredito::MontaDdaPagfor)},
        {M(TabSheet1), kFolhaCredito, conta({M(DBEdit6), M(SpeedButton8), M(DBTextBancoCreditoHSBC), M(DBEdit7), M(DBEdit9), M(DBEdit8), M(DBEdit10)}), {abaGrupo(M(DuvuviDBRadioGroup6), "Tipo de Conta", L::TipoContaCorrentePoupanca), aoLado(abaGrupo(M(rgCamaraCompensacaoHSBC), kCamara, L::CompensacaoDocTed)), abaGrupo(M(DuvuviDBRadioGroup12), kTipoServico, L::FinalidadeHsbc, 3), abaEspecial([this](TGradeModalidade& g) { form_.Tributo->MontaInssHsbc(g); })}},
        {M(TabCreditoCCBB), kFolhaCredito, conta({M(dbeCodBancoForn), M(psqBancoBB1), M(dbtBancoCreditoBB), M(dbAgFornBB), M(dbDigAgFornBB), M(dbCcFornBB), M(dbDigCcFornBB)}), {abaGrupo(M(rgCamaraCompensacaoBB), kCamara, L::CompensacaoDocTed, 2), emPainel(M(pnlTipoServPagBB), true, abaGrupo(M(rgTipoServicoBB), kTipoServico, L::FinalidadeBrasilCredito, 3))}},
        {M(TabCreditoCCReal), kFolhaCredito, conta({M(dbeCodBancoFornReal), M(psqBancoReal1), M(dbtBancoCreditoReal), M(dbAgFornReal), M(dbDigAgFornReal), M(dbCcFornReal), M(dbDigCcFornReal)}), {abaGrupo(M(rgCamaraCompensacaoReal), kCamara, L::CompensacaoDocTed, 2), abaGrupo(M(rgTipoServicoReal), kTipoServico, L::FinalidadeRealCredito, 3)}},
        {M(TabCreditoCCUnb), kFolhaCredito, conta({M(dbeCodBancoFornUnb), M(psqBancoUnb1), M(dbtBancoCreditoUnb), M(dbAgFornUnb), M(dbDigAgFornUnb), M(dbCcFornUnb), M(dbDigCcFornUnb)}), {abaGrupo(M(rgCamaraCompensacaoUnb), kCamara, L::CompensacaoUnibanco, 3), abaGrupo(M(rgTipoServicoUnb), kTipoServico, L::FinalidadeUnibancoCredito, 3)}},
        {M(TabCreditoCCCtb), kFolhaCredito, conta({M(dbeCodBancoFornCtb), M(psqBancoCtb1), M(dbtBancoCreditoCtb), M(dbAgFornCtb), M(dbDigAgFornCtb), M(dbCcFornCtb), M(dbDigCcFornCtb)}), {abaEspecial(especial(&TFolhasCredito::MontaFilialCitibank))}},
        {M(TabCreditoCCItau), kFolhaCredito, conta({M(dbeCodBancoFornItau), M(psqBancoItau1), M(dbtBancoCreditoItau), M(dbAgFornItau), M(dbDigAgFornItau), M(dbCcFornItau), M(dbDigCcFornItau), M(lblAgFornItau), M(lblDigAgFornItau), M(lblContaFornItau), M(lblDigContaFornItau)}), {abaGrupo(M(rgTipoServicoItau), kTipoServico, L::FinalidadeItauCredito, 3)}},
        {M(TabCreditoCCSantander), kFolhaCredito, conta({M(dbeCodBancoFornSantander), M(psqBancoSantander1), M(dbtBancoCreditoSantander), M(dbAgFornSantander), M(dbDigAgFornSantander), M(dbCcFornSantander), M(dbDigCcFornSantander)}), {abaEspecial(especial(&TFolhasCredito::MontaContaSantander)), emPainel(M(pnlTipoServicoSantander), false, abaGrupo(M(rgTipoServicoSantander), kTipoServico, L::FinalidadeSantander, 3))}},
        {M(TabCreditoCCBradesco), kFolhaCredito, conta({M(dbeCodBancoFornBradesco), M(psqBancoBradesco), M(dbtBancoCreditoBradesco), M(dbAgFornBradesco), M(dbDigAgFornBradesco), M(dbCcFornBradesco), M(dbDigCcFornBradesco), M(lblAgFornBradesco), M(lblDigAgFornBradesco), M(lblContaFornBradesco), M(lblDigContaFornBradesco)}), {abaGrupo(M(rgTipoServicoBradesco), kTipoServico, L::FinalidadeBradescoCnab240, 3)}},
        {M(TbSCreditoCCSicoob), kFolhaCredito, creditoLista({{M(DBEdit156), M(SpeedButton29), M(dbtBancoCreditoSicoob), M(dbAgFornSicoob), M(dbDigAgFornSicoob), M(dbCcFornSicoob), M(dbDigCcFornSicoob)}, M(cxDBRadioGroup28), L::CompensacaoDocTed, M(rgIndicativoSicoob), M(lkcFinalidadeDocSicoob), M(lkcCompTipoServicoSicoob), M(lkcFinalidadeTedSicoob)})},
        {M(tabSofisaContaCorrente), kFolhaCredito, creditoLista({{M(edtSofisaBancoFornecedor), M(btnSofisaBancoFornecedor), M(dbtBancoCreditoSofisa), M(edtSofisaAgenciaFornecedor), M(edtSofisaDigitoAgenciaFornecedor), M(edtSofisaContaCorrenteFornecedor), M(edtSofisaDigitoContaCorrenteFornecedor)}, M(rgpSofisaCamaraCompensacao), L::CompensacaoDocTed, M(rgIndicativoSofisa), M(lkcFinalidadeDocSofisa), M(lkcCompTipoServicoSofisa), M(lkcFinalidadeTedSofisa)})},
        {M(tabBanrisulContaCorrente), kFolhaCredito, creditoLista({{M(edtBanrisulBancoFornecedor), M(btnBanrisulBancoFornecedor), M(dbtBancoCreditoBanrisul), M(edtBanrisulAgenciaFornecedor), M(edtBanrisulDigitoAgenciaFornecedor), M(edtBanrisulContaCorrenteFornecedor), M(edtBanrisulDigitoContaCorrenteFornecedor)}, M(rgpBanrisulCamaraCompensacao), L::CompensacaoBanrisul, {}, M(lkcFinalidadeDocBanrisul), M(lkcCompTipoServicoBanrisul), M(lkcFinalidadeTedBanrisul)}), {abaEspecial([this](TGradeModalidade& g) { form_.Pix->MontaPixBanrisul(g); })}},
        {M(tabSafraContaCorrente), kFolhaCredito, conta({M(edtSafraBancoFornecedor), M(btnSafraBancoFornecedor), M(dbtBancoCreditoSafra), M(edtSafraAgenciaFornecedor), M(edtSafraDigitoAgenciaFornecedor), M(edtSafraContaCorrenteFornecedor), M(edtSafraDigitoContaCorrenteFornecedor)}), {emPainel(M(pnlSafraCamaraCompensacao), false, abaGrupo(M(rgpSafraCamaraCompensacao), kCamara, L::CompensacaoSafra, 3)), abaGrupo(M(rgSafraTipoDocumento), "Tipo de Documento", L::TipoDocumentoSafra, 2), aoLado(abaGrupo(M(rgSafraCodigoOcorrencia), "Ocorrência", L::OcorrenciaSafra, 2))}},
        {M(TbSCreditoCCSicredi), kFolhaCredito, creditoLista({{M(Edt_CredioBancoFornecedorSicredi), M(SpB_CredioBancoFornecedorSicredi), M(dbtBancoCreditoSicredi), M(dbAgFornSicredi), M(dbDigAgFornSicredi), M(dbCcFornSicredi), M(dbDigCcFornSicredi)}, M(RGCompensacaoSicredi), L::CompensacaoDocTed, {}, M(lkcFinalidadeDocSicredi), M(lkcCompTipoServicoSicredi), M(lkcFinalidadeTedSicredi)})},
    };
}

// --- The pieces of one sheet alone ---------------------------------------------------------------------------

void TFolhasCredito::MontaCreditoPagfor(TGradeModalidade& g)
{
    QWidget* f = g.Painel();
    g.Campo(QStringLiteral("Banco"), {cmEdit(f, M(DBEdit19), "CODIGO_BANCO_FORNECEDOR", 60), cmBusca(f, M(SpeedButton2)),
                                      cmTexto(f, M(DBTextBancoCreditoBrd), "BANCO_CREDITO")});
    g.Campo(QStringLiteral("Agência / Conta"), {cmEdit(f, M(DBEditAgenciaBrd), "CODIGO_AGENCIA_FORNECEDOR", 70, 5),
                                                cmEdit(f, M(DBEditDigitoAgenciaBrd), "DIGITO_AGENCIA_FORNECEDOR", 36, 2),
                                                cmEdit(f, M(DBEditContaBrd), "CONTA_CORRENTE_FORNECEDOR", 120, 20),
                                                cmEdit(f, M(DBEditDigitoContaBrd), "DIGITO_CONTA_FORNECEDOR", 36, 3)});
    // The document type's caption right above its options (both shown and hidden together).
    auto* caixaDoc = new QWidget(f);
    auto* cd = new QVBoxLayout(caixaDoc);
    cd->setContentsMargins(0, 0, 0, 0);
    cd->setSpacing(2);
    cd->addWidget(cmRotuloCampo(caixaDoc, M(Label45), QStringLiteral("Tipo de Documento")));
    cd->addWidget(cmGrupo(caixaDoc, M(DuvuviRadioGroup5), QString(), TListaCodigo::TipoDocumentoPagfor, 3));
    g.Lado({cmGrupo(f, M(DuvuviRadioGroup1), QStringLiteral("Tipo de Conta"), TListaCodigo::TipoContaCorrentePoupanca), caixaDoc});
    auto* rotuloHora = cmRotuloCampo(f, M(Label3), QStringLiteral("Horário de Consulta de Saldo"));
    g.Campo(QString(), {rotuloHora, cmHora(f, M(DuvuviDBDateTimeEdit1), "HORA_CONSULTA_SALDO")});
}

void TFolhasCredito::MontaDocPagfor(TGradeModalidade& g)
{
    QWidget* f = g.Painel();
    g.Campo(QStringLiteral("Banco"), {cmEdit(f, M(DBEdit26), "CODIGO_BANCO_FORNECEDOR", 60), cmBusca(f, M(SpeedButton3))});
    g.Lado({cmGrupo(f, M(DuvuviRadioGroup2), QStringLiteral("Tipo DOC/TED"), TListaCodigo::TitularidadePagfor),
            cmGrupo(f, M(DuvuviDBRadioGroup1), QStringLiteral("Tipo de Conta"), TListaCodigo::TipoContaPagforDoc, 2)});
    g.Inteiro(cmGrupo(f, M(DuvuviRadioGroup3), QStringLiteral("Finalidade"), TListaCodigo::FinalidadePagforDoc, 3));
    // The purpose of the payable title itself; bound to the title by Liga.
    auto* titulo = cmGrupo(f, M(DuvuviRadioGroup4), QStringLiteral("Finalidade"), TListaCodigo::FinalidadePagforTitulo, 2);
    titulo->setProperty("campoModalidade", QVariant());
    titulo->setProperty("campoTitulo", QStringLiteral("FINALIDADE_DOC"));
    g.Inteiro(titulo);
    g.Campo(QString(), {cmRotuloCampo(f, M(Label2), QStringLiteral("Horário de Consulta de Saldo")),
                        cmHora(f, M(DuvuviDBDateTimeEdit4), "HORA_CONSULTA_SALDO")});
}

void TFolhasCredito::MontaDdaPagfor(TGradeModalidade& g)
{
    QWidget* f = g.Painel();
    g.Campo(QStringLiteral("Banco"), {cmEdit(f, M(DBEdit115), "CODIGO_BANCO_FORNECEDOR", 60), cmBusca(f, M(SpeedButton4))});
    g.Campo(QStringLiteral("Código de Rastreamento"), {cmEdit(f, M(DBEditRastreamentoBrd), "CODIGO_RASTREAMENTO", 220, 30)});
    g.Lado({cmGrupo(f, M(cxDBRadioGroup10), QStringLiteral("Tipo de Conta"), TListaCodigo::TipoContaCorrentePoupanca),
            cmGrupo(f, M(cxDBRadioGroup18), QStringLiteral("Tipo de Documento"), TListaCodigo::TipoDocumentoPagfor, 2)});
    auto* painel = cmPainel(f, M(Panel14));
    TGradeModalidade gp(painel);
    gp.Campo(QStringLiteral("Moeda / Dígito"), {cmEditSemNome(painel, "MOEDA", 36, 1), cmEditSemNome(painel, "DIGITO_CODIGO_BARRA", 36, 1)});
    gp.Campo(QStringLiteral("Campo Livre"), {cmEditSemNome(painel, "CAMPO_LIVRE", 240, 25)});
    gp.Campo(QStringLiteral("Reconhecimento / Alegação"),
             {cmEditSemNome(painel, "RECONHECIMENTO_DIVIDA", 36, 2), cmEditSemNome(painel, "CODIGO_MOTIVO_ALEGACAO", 60, 4)});
    g.Inteiro(painel);
}

void TFolhasCredito::MontaFilialCitibank(TGradeModalidade& g)
{
    QWidget* f = g.Painel();
    g.Inteiro(cmPainelCampo(f, M(pnlFilialCCCtb), QStringLiteral("Filial de Destino"),
                            {cmEdit(f, M(dbeFilialCitiBank), "CODIGO_FILIAL", 50, 3), cmBusca(f, M(psqFilialCitiBank)),
                             cmRotulo(f, M(lblFilialCitiBank))}));
}

void TFolhasCredito::MontaContaSantander(TGradeModalidade& g)
{
    QWidget* f = g.Painel();
    auto* conta = cmPainel(f, M(pnlTipoContaSantander));
    (new QHBoxLayout(conta))
        ->addWidget(cmGrupo(conta, M(rgTipoContaSantander), QStringLiteral("Tipo de Conta"), TListaCodigo::TipoContaSantander));
    auto* camara = cmPainel(f, M(pnlCamaraCompensacaoSantander));
    (new QHBoxLayout(camara))
        ->addWidget(cmGrupo(camara, M(rgCamaraCompensacaoSantander), QStringLiteral("Câmara de Compensação"),
                            TListaCodigo::CompensacaoSantander, 2));
    auto* fgts = cmPainel(f, M(pnlFGTSSantander));
    g.Lado({conta, camara, fgts});
}

#undef M

// --- The lookups and the fields' exits -----------------------------------------------------------------------

void TFolhasCredito::Liga()
{
    // The payee bank of a credit: its exit and its search (F3).
    using V = TVariante;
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
        c.edit->OnExit = [this, e = c.edit, v = c.variante](QObject*) { BancoCreditoExit(e, v); };
        QObject::connect(c.busca, &QToolButton::clicked, &form_, Guarded([this, e = c.edit, v = c.variante] {
                             form_.PesquisaBanco(e, [this, e, v] { BancoCreditoExit(e, v); });
                         }));
        if (c.edit == Edt_CredioBancoFornecedorSicredi)
            LigaF3Sicredi(c.edit, c.busca);
        else
            LigaF3(c.edit, c.busca, c.busca == psqBancoReal1 ? std::function<bool()>([b = c.busca] { return b->isEnabled(); }) : std::function<bool()>());
    }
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
                         FilialCitiBankExit();
                     }));
    LigaF3(dbeFilialCitiBank, psqFilialCitiBank);
    dbeFilialCitiBank->OnExit = [this](QObject*) { FilialCitiBankExit(); };

    // The Pag-For and HSBC fields whose exits fill their defaults.
    for (QRadioButton* b : DuvuviRadioGroup2->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        QObject::connect(b, &QRadioButton::clicked, &form_, Guarded([this] { DuvuviRadioGroup2Click(); }));
    ligaSaidaGrupo(DuvuviRadioGroup2, &form_, [this] { DuvuviRadioGroup2Exit(); });
    ligaSaidaGrupo(DuvuviRadioGroup3, &form_, [this] { DuvuviRadioGroup3Exit(); });
    ligaSaidaGrupo(cxDBRadioGroup10, &form_, [this] { cxDBRadioGroup10Exit(); });
    ligaSaidaGrupo(DuvuviDBRadioGroup6, &form_, [this] { FinalidadeHsbcExit(); });
    DuvuviDBDateTimeEdit4->OnExit = [this](QObject*) { DuvuviDBDateTimeEdit4Exit(); };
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
        DBEdit115Exit();
    };

    for (TDBLookupCombo* c : {lkcFinalidadeDocSicoob, lkcFinalidadeDocSofisa, lkcFinalidadeDocBanrisul, lkcFinalidadeDocSicredi})
        c->SetListSource(form_.Q_FinalidadeDocPagto, QStringLiteral("finalidade_doc"), QStringLiteral("descricao_finalidade_doc"));
    for (TDBLookupCombo* c : {lkcCompTipoServicoSicoob, lkcCompTipoServicoSofisa, lkcCompTipoServicoBanrisul, lkcCompTipoServicoSicredi})
        c->SetListSource(form_.Q_CompTipoServicoPagto, QStringLiteral("comp_tipo_servico"), QStringLiteral("descricao_comp_tipo_servico"));
    for (TDBLookupCombo* c : {lkcFinalidadeTedSicoob, lkcFinalidadeTedSofisa, lkcFinalidadeTedBanrisul, lkcFinalidadeTedSicredi})
        c->SetListSource(form_.Q_FinalidadeTedPagto, QStringLiteral("finalidade_ted"), QStringLiteral("descricao_finalidade_ted"));
}

void TFolhasCredito::BancoCreditoExit(TDBEdit* edit, TVariante variante)
{
    if (!form_.MainTable || !form_.MainTable->Active())
        return;
    const QVariant codigo = form_.ValorCampo(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    const auto nome = [&] {
        return BuscaValor(QStringLiteral("KORVU_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"), QString(), codigo).toString();
    };
    const auto define = [this](const QString& nomeBanco) { form_.DefineCampo(QStringLiteral("BANCO_CREDITO"), nomeBanco); };
    using V = TVariante;
    switch (variante) {
    case V::DefineOuLimpa:
        define(VazioModalidade(codigo) ? QString() : nome());
        break;
    case V::Brasil:
        if (VazioModalidade(codigo))
            break;
        define(nome());
        if (codigo.toLongLong() == 1)
            form_.DefineCampo(QStringLiteral("CODIGO_COMPENSACAO"), QString());
        break;
    case V::Avisa:
        if (VazioModalidade(codigo)) {
            define(QString());
            break;
        }
        define(nome());
        if (form_.ValorCampo(QStringLiteral("BANCO_CREDITO")).toString().isEmpty()) {
            MessageDlg(QStringLiteral("Banco não encontrado. Verifique!"), mtError, mbOK);
            QTimer::singleShot(0, edit, [edit] { edit->setFocus(); });
        }
        break;
    case V::Recusa: {
        if (edit->text().trimmed().isEmpty())
            break;
        const QString n = nome();
        if (n.isEmpty()) {
            MessageDlg(edit == Edt_CredioBancoFornecedorSicredi ? QStringLiteral("Banco do fornecedor não localizado! Por favor, verifique.")
                                                                : QStringLiteral("Banco do Fornecedor não Localizado! Por favor, verifique!"),
                       mtError, mbOK);
            define(QString());
            QTimer::singleShot(0, edit, [edit] { edit->setFocus(); });
            Abort();
        }
        define(n);
        break;
    }
    case V::SoNome:
        if (edit == DBEdit6 && codigo.toLongLong() == 0)
            break;
        try {
            define(nome());
        } catch (const Exception&) {
            // The name is only shown.
        }
        break;
    }
    AtualizaControlesModalidade(&form_);
}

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
    const bool mesmaTitularidade = DuvuviRadioGroup2->ItemIndex() == 1;
    DuvuviRadioGroup3->setVisible(!mesmaTitularidade);
    DuvuviRadioGroup4->setVisible(mesmaTitularidade);
}

void TFolhasCredito::DuvuviRadioGroup2Exit()
{
    if (form_.Editando() && VazioModalidade(form_.ValorCampo(QStringLiteral("FINALIDADE_DOC"))))
        form_.DefineCampo(QStringLiteral("FINALIDADE_DOC"), 1);
    (DuvuviRadioGroup3->isVisible() ? static_cast<QWidget*>(DuvuviRadioGroup3) : DuvuviRadioGroup4)->setFocus();
}

void TFolhasCredito::DuvuviRadioGroup3Exit()
{
    const QString conta = form_.ValorCampo(QStringLiteral("TIPO_CONTA")).toString().trimmed();
    if (conta.isEmpty() || conta == u"1" || conta == u"2") {
        if (form_.Editando())
            form_.DefineCampo(QStringLiteral("TIPO_CONTA"), QStringLiteral("01"));
        DuvuviDBRadioGroup1->setFocus();
    }
}

void TFolhasCredito::DuvuviDBDateTimeEdit4Exit()
{
    const QString tipo = form_.ValorCampo(QStringLiteral("CAMPO_LIVRE")).toString().trimmed();
    if (form_.Editando() && tipo != u"C" && tipo != u"D")
        form_.DefineCampo(QStringLiteral("CAMPO_LIVRE"), QStringLiteral("C"));
    DuvuviRadioGroup2->setFocus();
}

void TFolhasCredito::DBEdit115Exit()
{
    const QVariant banco = form_.ValorCampo(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    Panel14->setVisible(!VazioModalidade(banco) && banco.toLongLong() != 237);
}

void TFolhasCredito::cxDBRadioGroup10Exit()
{
    if (!cxDBRadioGroup18->isVisible())
        return;
    if (form_.Editando() && VazioModalidade(form_.ValorCampo(QStringLiteral("TIPO_DOCUMENTO"))))
        form_.DefineCampo(QStringLiteral("TIPO_DOCUMENTO"), QStringLiteral("01"));
    cxDBRadioGroup18->setFocus();
}

void TFolhasCredito::FinalidadeHsbcExit()
{
    if (form_.Editando() && VazioModalidade(form_.ValorCampo(QStringLiteral("FINALIDADE_DOC"))))
        form_.DefineCampo(QStringLiteral("FINALIDADE_DOC"), 20);
}

// --- The payee ------------------------------------------------------------------------------------------------

void TFolhasCredito::TravaFavorecido(bool travar)
{
    for (QToolButton* b : {SpeedButton2, SpeedButton8, psqBancoBB1, psqBancoReal1, psqBancoUnb1, psqBancoCtb1, psqBancoItau1, psqBancoSantander1,
                           psqBancoBradesco, SpeedButton29})
        b->setEnabled(!travar);
    static const QStringList campos = {QStringLiteral("CODIGO_BANCO_FORNECEDOR"), QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"),
                                       QStringLiteral("DIGITO_AGENCIA_FORNECEDOR"), QStringLiteral("DIGITO_CONTA_FORNECEDOR"),
                                       QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), QStringLiteral("CONTA_CORRENTE_FORNECEDOR"),
                                       QStringLiteral("CNPJ_CPF_FAVORECIDO")};
    // Only locks: an edit the form of payment locked stays locked for a title without a payee.
    for (TDBEdit* e : form_.findChildren<TDBEdit*>()) {
        if (travar && campos.contains(e->property("campoModalidade").toString()) && !e->isReadOnly()) {
            e->setReadOnly(true);
            travadosFavorecido_.append(e);
        }
        e->setStyleSheet(e->isReadOnly() ? QStringLiteral("background: palette(button);") : QString());
    }
    for (TDBRadioGroup* g : form_.findChildren<TDBRadioGroup*>())
        if (g->property("campoModalidade").toString() == u"TIPO_PESSOA_FAVORECIDO")
            for (QRadioButton* b : g->findChildren<QRadioButton*>())
                b->setAttribute(Qt::WA_TransparentForMouseEvents, travar), b->setFocusPolicy(travar ? Qt::NoFocus : Qt::StrongFocus);
}

void TFolhasCredito::DestravaFavorecido()
{
    for (const QPointer<TDBEdit>& e : std::as_const(travadosFavorecido_))
        if (e)
            e->setReadOnly(false);
    travadosFavorecido_.clear();
}
