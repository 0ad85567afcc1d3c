#pragma once

#include "framework/C_DetailGrid2.h"

class QAction;
class QLabel;
class QToolButton;
class TDBEdit;
class TF_Recebimento_Titulo_Cheque;
class TLeitorSerial;
class TQuery;

// One pre-dated cheque of a settlement by cheques, over the cheque dialog's list of cheques:
// bank, agency, account and number typed by hand or read from the cheque's CMC7 line (a serial
// reader, or the line typed into the code field), due dates, bearer and value. A line read or
// typed is refused when it is not 30 digits or when one of its three check digits is wrong (the
// message names the field). Saving writes the cheque (its own transaction, or the goods return's).
class TF_Recebimento_Titulo_Cheque_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo_Cheque_Detalhe(TF_Recebimento_Titulo_Cheque* cheque);
    ~TF_Recebimento_Titulo_Cheque_Detalhe() override;

    TF_Recebimento_Titulo_Cheque* F_Cheque;
    int utiliza_leitor_cheque = 0;
    int plano_contas_unificado = 0;
    bool mostra_valor = false;
    QString Tipo_Leitor;

    TDBEdit* DBEdit1;   // bank
    QToolButton* b_banco;
    QLabel* Label_Banco;
    TDBEdit* DBEdit7;   // agency
    TDBEdit* DBEdit2;   // account
    TDBEdit* DBEdit12;  // species
    QToolButton* B_Especie;
    QLabel* Label_Especie;
    TDBEdit* DBEdit3;   // cheque number
    TDBEdit* DBEdit4;   // CMC7 line
    QToolButton* B_CodigoBarra;
    TDBEdit* DBDateEdit1;  // original due date
    TDBEdit* DBDateEdit2;  // due date
    QLabel* Label_Cliente;
    QLabel* Label11;       // client's name
    QLabel* Label6;        // "Empenho" / "Conta Contábil"
    QLabel* Label_Empenho;
    TDBEdit* DBEdit5;   // bearer
    TDBEdit* DBEdit9;   // value
    QToolButton* B_Porta;
    QLabel* ComLed1;
    TLeitorSerial* ComPort;
    TQuery* Q_ParametroPerifericos;

    void FormShow() override;
    void B_GravaClick() override;
    void B_NovoClick() override;
    void Grava() override;

    void ConfiguraLeitor();
    void ComDataPacket1Packet(const QString& pacote);
    // Fills the cheque from a CMC7 line (as read, separators and all); false when refused.
    bool LeCheque(const QString& linha);
    void DBEdit1Exit();
    void DBEdit12Exit();
    bool DBDateEdit1Exit();
    bool DBDateEdit2Exit();
    bool DBEdit4Exit();
    void B_CodigoBarraClick();
    void B_PortaClick();
    void b_bancoClick();
    void B_EspecieClick();
    // Packets are taken only while this dialog is the active form.
    bool EhOFormularioAtivo() const;

private:
    void mostraLed(bool aberto);
    void mostraLeitor(bool visivel);
    QAction* acaoPorta_ = nullptr;
    QAction* acaoLed_ = nullptr;
    void codigoEditavel(bool editavel);
    void manualEditavel(bool editavel);
    bool emEdicao() const;
};
