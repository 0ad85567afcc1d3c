#pragma once

#include <QObject>
#include <QString>

class TF_Titulo_Receber_Novo;
class TF_Titulo_Receber_Novo_Detalhe;
class TQuery;

// The actions of the receivable detail form that act on the stored title rather than edit it:
// the "Boleto" tab's view, e-mail, create or update (also for the list's boleto batch),
// substitute and complement, the "Serasa/PEFIN" tab's view, and the approval button; with the
// rules that show the approval controls and restrict the boleto buttons. Created by the detail
// form (its owner), which connects nothing itself: this object binds the buttons.
class TAcoesTituloReceber : public QObject {
    Q_OBJECT
public:
    explicit TAcoesTituloReceber(TF_Titulo_Receber_Novo_Detalhe* detalhe);
    ~TAcoesTituloReceber() override;

    TQuery* Q_InstrucaoValor;
    TQuery* Q_VerficaConversao;
    TQuery* Q_RetiradaBanco;

    // The invoice check of the view, update, substitute and complement actions: passes, or in
    // list mode raises the short text and on screen shows the long one and aborts.
    void VerificaSituacaoNota(double titulo);
    // The refusal of the invoice check, empty when the title's invoice is authorized or absent.
    static QString RecusaSituacaoNota(double titulo, bool naTela);

    void btnVisualizaBoletoClick();
    void btnEnviaClick();
    void btnNovoBoletoClick();
    void btnSubstituirBoletoClick();
    void btnComplementarClick();
    void btnVisualizaBoletoSerasaClick();
    void B_EnviarAprovacaoClick();
    // "G&erar Parcelas": the installment form over the title, then the list on the title it
    // returns, in edit state on the "Documento" tab.
    void b_parcelaClick();

    // End of the show sequence: the approval controls and the supplier-authorization rule.
    void AplicaAprovacao();
    void AplicaAutorizacaoFornecedor();

private:
    void novoBoletoNaTela();
    void novoBoletoNaLista();
    bool possuiBoleto(double titulo) const;
    bool boletoGeradoOuGera(double titulo);
    bool valorModificado(double titulo);
    void substituiOuComplementa(const QString& origem);
    void atualizaAposComplementar();
    void salvaSeEditando();

    TF_Titulo_Receber_Novo_Detalhe* detalhe_;
    TF_Titulo_Receber_Novo* lista_;
};
