#pragma once

// The complementary ("C") or substitute ("S") title of a receivable: the clerk checks the ledger
// account, charge species, bank, account, due date and value kind of a new title made from the
// source title; saving creates it, and it can be undone while the new title has no boleto.

#include "framework/C_Consult_Form5.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class BoletoDialogHost;
class QButtonGroup;
class QDateEdit;
class QLabel;
class QLineEdit;
class QToolButton;
class TNumEdit;
class TQuery;

class TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar : public TF_Consult_Form5 {
public:
    // host: the receivable detail form that opens this one (its chart and company settings);
    // without one they are read from the configuration.
    explicit TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(double sequencialTitulo, BoletoDialogHost* host = nullptr,
                                                                QWidget* parent = nullptr);
    ~TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar() override;

    QLabel* txtCliente;
    QLineEdit* edtTitulo;
    TNumEdit* edtContaContabil;
    QToolButton* btnContaContabil;
    QLabel* txtDescricaoContaContabil;
    TNumEdit* edtEspecieCobranca;
    QToolButton* btnEspecieCobranca;
    QLabel* txtDescricaoEspecieCobranca;
    TNumEdit* edtBanco;
    QToolButton* btnBanco;
    QLabel* txtDescricaoBanco;
    QLineEdit* edtContaCorrente;
    QToolButton* btnContaCorrente;
    QLabel* txtDescricaoContaCorrente;
    QDateEdit* edtDataVencimento;
    QButtonGroup* cxRadioGroupValor;  // 0 "Aberto" (VA), 1 "Atualizado" (VT)
    QLabel* txtValor;
    QToolButton* B_Gravar;

    QString v_origem_processo = QStringLiteral("C");
    QString v_numero_titulo;
    double v_sequencial_conta_corrente = 0;
    double OldCodBanco = 0, NewCodBanco = 0;  // the bank when its field was entered and left
    double mora = 0, multa = 0;               // daily interest and fine of a collection species

    // The number proposed for the new title: the next instalment of the source number not yet
    // used by the same company, customer and title species.
    QString PropoeNumeroTitulo() const;
    // The keys of the titles of this company, customer and title species whose number is
    // exactly `numero` (wildcards in the number are taken literally).
    QList<double> LocalizaTitulo(const QString& numero) const;
    // The titles created from the source title.
    QList<double> TitulosGerados() const;

    // The parts of a title number: "/" and "-" are first turned into the company's instalment
    // separator; the instalment lies between the first and the second separator.
    struct NumeroPartes {
        QString Prefixo, Sufixo;
        int Parcela = 1;
    };
    static NumeroPartes DivideNumero(const QString& numero, const QString& separador);

    void FormShow() override;

    // Leaving and entering the lookup fields; a refusal puts the focus back and aborts.
    void edtContaContabilExit();
    void edtEspecieCobrancaExit();
    void edtBancoEnter();
    void edtBancoExit();
    void edtContaCorrenteExit();
    // The searches: the chosen row is written to the field and its exit runs.
    void btnContaContabilClick();
    void btnEspecieCobrancaClick();
    void btnBancoClick();
    void btnContaCorrenteClick();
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CriaConsultasImpressao();
    void ReabreTituloGerado() const;
    void ImprimeRegistrado(double novo);
    struct Conta {
        double Chave;
        QString Nome;
    };
    // The accounts of the bank in the field with this number (of the allowed companies).
    QList<Conta> ContasDoNumero(const QString& numero) const;
    QVariant PesquisaContaCorrente();
    // A row chosen in a search: its code goes to the field and the field's exit runs.
    void EscreveCodigo(TNumEdit* edit, const QVariant& escolhido, void (TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::*saida)());
    void LimpaContaCorrente();
    void MostraContaCorrente(const QVariant& chave);
    [[noreturn]] void Recusa(QWidget* campo, const QString& mensagem = {});
    int PlanoContasUnificado() const;
    int UtilizaEmpresaLocal() const;
    void Grava();
    void Desfaz();
    void MostraGerado(bool gerado);
    QString TipoValor() const;

    double titulo_;
    BoletoDialogHost* host_;
    double empresa_ = 0, empresaLocal_ = 0, cliente_ = 0;
    QVariant especieTitulo_;
    QString separador_ = QStringLiteral("/");
    bool bancoCorrespondente_ = false;  // the source title is charged through a correspondent bank
    bool contaDigitada_ = false;        // the account number was typed since it was last resolved
    bool devolvendoFoco_ = false;       // a refusal is taking the focus back: no other exit runs
    double valorAberto_ = 0, valorAtualizado_ = 0;
};
