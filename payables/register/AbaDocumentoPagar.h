#pragma once

#include <QObject>

class QString;
class QVariant;
class QWidget;
class TF_Titulo_Pagar_Detalhe;

// The "Documento" tab of the payable detail (TabSheet1): the dates, the currency and its daily
// quote, the value with its charges and discounts, the bank holding the title, the exchange
// closing, the observations and the sales order. It builds its controls into the detail's members
// (the detail keeps their names, which other units reach) and runs their handlers; the values a
// field's exit derives are written into the list's row, which the detail saves.
class TAbaDocumentoPagar : public QObject {
public:
    explicit TAbaDocumentoPagar(TF_Titulo_Pagar_Detalhe& detalhe);

    // The title's value due today (the fine, interest and discounts of the row).
    double Calcula_Valor_Atualizado();
    // The updated and net values of a row being edited, from the stored title and its fields.
    void Calcula_Valor_Liquido();
    // The currency (its symbol) the row's updated value is in.
    void MarcaMoedaAtualizado(const QString& cifra);
    double ValorIndiceAtual(const QVariant& indice);
    QString CifraIndice(const QVariant& indice);
    // The exchange closing panel, shown for a title in a foreign currency.
    void ConfiguraFechamentoCambio();
    // The sales-order panel, shown only for a title paid by compensating its supplier's receivables.
    void Verifica_Titulos_Compensados();

    void DBDateEdit2Exit();
    void DBDateEdit3Exit();
    void DBEdit7Exit();
    void dbMultaPercExit();
    void DBEdit8Exit();
    void dbMoraPercExit();
    void DBEdit9Exit();
    void DBEdit12Exit();
    void DBEdit16Exit();
    void DuvuviDBCalcEdit4Exit();
    void DBComboBox1Exit();
    void dbEdtTaxaBoletoExit();
    void b_indiceClick();
    void DBEdit4Exit();
    void b_BancoClick();
    void DBEdit10Exit();
    void btnOrdemVendaClick();
    void edtOrdemExpExit();

private:
    void Liga();
    void DescontoDigitado(QWidget* proximo);
    TF_Titulo_Pagar_Detalhe& F;
};
