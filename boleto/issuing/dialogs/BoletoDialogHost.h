#pragma once

#include <QDate>
#include <QString>

// What the boleto dialog of a receivable reads and writes on the receivables forms that open
// it: the user's choices for the list's boleto batch, the detail form's flags and its list of
// the title's boletos, and the batch's inconsistencies.
class BoletoDialogHost {
public:
    virtual ~BoletoDialogHost() = default;

    // The user's choices ("V" preview, "I" print), read back by the batch and the detail form.
    QString ImprimeVisualiza;
    QDate ImpressaoBoletoDataBase;
    QString ImpressaoBoletoJustificativa;
    int ImpressaoBoletoValorDocumento = 0;

    // Of the receivable detail form.
    bool vMostrouTelaImpressaoBoleto = false;
    bool vErroHomologacao = false;
    virtual bool DetalheVisivel() const { return false; }
    virtual void ReabreBoletosTitulo() {}

    // Of the receivable detail form, read by the complementary-title form.
    int plano_contas_unificado = 0;  // 1: a commitment is the ledger account of the same number
    int nUtilizaEmpresaLocal = 0;    // 1: bank accounts only of the title's company and of those it is a branch of
    // The ledger-account check of a commitment: true when it is a ledger account of the company
    // or of a company of which the company is a branch.
    virtual bool verifica_conta_contabil(double codigoEmpenho, double codigoEmpresa)
    {
        return ContaContabilDaEmpresa(codigoEmpenho, codigoEmpresa);
    }
    static bool ContaContabilDaEmpresa(double codigoEmpenho, double codigoEmpresa);

    // A refusal of the batch, recorded against the title.
    virtual void InsereInconsistencia(double titulo, const QString& mensagem) = 0;
};
