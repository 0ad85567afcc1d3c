#pragma once

// The boleto dialog of one receivable: base date, justification and which value the boleto
// carries; preview, print or e-mail. Titles of the registration remittance types ("PM", "PA",
// "PB") are registered with the registration service and printed from its PDF; the others go
// to boleto generation.

#include "framework/C_Print_Form5.h"
#include "platform/ui/Dialogs.h"

#include <QDate>
#include <QString>

#include <memory>

class BoletoDialogHost;
class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QPlainTextEdit;
class TF_eDocImpressaoBoleto;
class TQuery;

class TF_Titulo_Receber_Novo_Detalhe_Boleto : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Novo_Detalhe_Boleto(BoletoDialogHost* host, QWidget* parent = nullptr);
    ~TF_Titulo_Receber_Novo_Detalhe_Boleto() override;

    // The receivables form whose choices the dialog records (none when opened on its own).
    BoletoDialogHost* Host() const { return host_; }

    QDateEdit* edtDataBase;
    QPlainTextEdit* mmJustificativa;
    QGroupBox* rdgValorDocumento;
    QButtonGroup* rdgValorDocumentoItens;

    double SequencialTitulo = 0;
    bool NovoBoletoGerado = false;
    bool ImpressaoBoletoPelaTelaTituloReceber = false;
    QString FSQLPlugBoleto;

    std::unique_ptr<TQuery> qryParametrosFinanceiro, Q_Obs_Banco, Q_SolicitaPlugBoleto, Q_ParametrosPlugBoleto;
    TF_eDocImpressaoBoleto* F_eDocImpressaoBoleto;  // owned by the dialog

    void setSequencialTitulo(double titulo);
    bool getNovoBoletoGerado() const { return NovoBoletoGerado; }
    void habilitaOpcaoValorDocumento(bool bloqueia);
    void HabilitaDesabilitaComponentes(bool habilita);

    int ValorDocumento() const;  // the value option: 0 original, 1 open, 2 updated
    void SetValorDocumento(int opcao);
    QDate DataBase() const;      // null when not given
    void SetDataBase(const QDate& data);

    // The remittance type that decides the path: "PB" for a species with a registration
    // agreement, else the type of the title's account.
    QString TipoRemessaTitulo() const;

    void FormShow() override;
    void B_VisualizaClick() override { VisualizaImprime(true); }
    void B_ImprimeClick() override { VisualizaImprime(false); }
    void B_EnviaClick();
    void rdgValorDocumentoClick();

private:
    void VisualizaImprime(bool visualizar);
    void RegistrarBoleto(bool visualizar);
    void ReabrirParametros();
    void Aviso(const QString& mensagem, TMsgDlgType tipo);
    bool DataBaseEditavel() const;
    QDate VencimentoOriginal() const;

    BoletoDialogHost* host_;
};

// The dialog that is open, when one is (the batch reaches it through here).
TF_Titulo_Receber_Novo_Detalhe_Boleto* F_Titulo_Receber_Novo_Detalhe_Boleto();
// Enables or disables the open dialog's base date, value option and justification.
void HabilitaDesabilitaComponentes(bool habilita);
