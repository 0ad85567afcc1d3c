#pragma once

// The complementary ("C") or substitute ("S") title of a receivable: the clerk checks the ledger
// account, charge species, bank, account, due date and value kind of a new title made from the
// source title; saving creates it, and it can be undone while the new title has no boleto.

#include "framework/C_Consult_Form5.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>

class QButtonGroup;
class QDateEdit;
class QLabel;
class QLineEdit;
class QToolButton;
class TNumEdit;
class TQuery;

class TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar : public TF_Consult_Form5 {
public:
    explicit TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(double sequencialTitulo, QWidget* parent = nullptr);
    ~TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar() override;

    QLabel* txtCliente;
    QLineEdit* edtTitulo;
    TNumEdit* edtContaContabil;
    QLabel* txtDescricaoContaContabil;
    TNumEdit* edtEspecieCobranca;
    QLabel* txtDescricaoEspecieCobranca;
    TNumEdit* edtBanco;
    QLabel* txtDescricaoBanco;
    QLineEdit* edtContaCorrente;
    QLabel* txtDescricaoContaCorrente;
    QDateEdit* edtDataVencimento;
    QButtonGroup* cxRadioGroupValor;  // 0 "Aberto" (VA), 1 "Atualizado" (VT)
    QLabel* txtValor;
    QToolButton* B_Gravar;

    QString v_origem_processo = QStringLiteral("C");
    QString v_numero_titulo;
    double v_sequencial_conta_corrente = 0;

    // The number proposed for the new title: the next instalment of the source number not yet
    // used by the same company and customer.
    QString PropoeNumeroTitulo() const;
    // The keys of the titles of this company and customer whose number is exactly `numero`
    // (wildcards in the number are taken literally).
    QList<double> LocalizaTitulo(const QString& numero) const;
    // The titles created from the source title.
    QList<double> TitulosGerados() const;

    void FormShow() override;
    void B_GravarClick();
    void cxRadioGroupValorClick();

    // View and print of the new title.
    std::unique_ptr<TQuery> Q_TituloReceberGerado, Q_VerificaBoleto, Q_ParametrosVenda;
    std::unique_ptr<TQuery> Q_ParametrosPlugBoleto, Q_Obs_Banco, Q_SolicitaPlugBoleto;
    QString FSQLPlugBoleto;
    // How a stored boleto's PDF is opened (imprimir false) or printed; the generation form's
    // own way when empty.
    std::function<bool(const QString& caminho, bool imprimir)> AbrirArquivo;

    void b_detalheClick();
    void b_imprimeClick();
    void done(int resultado) override;  // the registration queries are closed

private:
    void CriaConsultasImpressao();
    void ReabreTituloGerado() const;
    void ImprimeRegistrado(double novo);
    void Grava();
    void Desfaz();
    void MostraGerado(bool gerado);
    QString TipoValor() const;

    double titulo_;
    double empresa_ = 0, cliente_ = 0;
    double valorAberto_ = 0, valorAtualizado_ = 0;
};
