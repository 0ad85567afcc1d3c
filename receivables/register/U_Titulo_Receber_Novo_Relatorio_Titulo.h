#pragma once

#include <QDate>
#include <QObject>
#include <QString>

#include <memory>

class TDataSetSource;
class TQRImage;
class TQRLabel;
class TQuery;
class TQuickRep;

// The one-page report of a receivable ("Título a Receber Manual"): the title's companies,
// species, customer, issuer, agent, ledger account, bank and account, dates, currency, values,
// creation and remark, with the company's logo and a footer with the issue date, the page and
// the user. The receivables list previews it, or stores it as PDF on the title when the title
// is sent for approval.
class TppReport_Ocorrencia : public QObject {
public:
    explicit TppReport_Ocorrencia(QObject* parent = nullptr);
    ~TppReport_Ocorrencia() override;

    TQuery* Q_RelatorioTituloReceber;  // parameters CHAVE and HOJE
    std::unique_ptr<TQuickRep> ppReport;
    TQRImage* ppImageLogo;
    TQRLabel* ppLabelUsuario;
    // Before the amount the title's currency symbol, after it "%": the one that fits the reading.
    TQRLabel* ppLabelCifraMulta;
    TQRLabel* ppLabelPercentualMulta;
    TQRLabel* ppLabelCifraMora;
    TQRLabel* ppLabelPercentualMora;

    // Opens the query for the title and day; false when there is no such title (or the user
    // may not see its company).
    bool Abre(double chave, const QDate& hoje);
    // The report of the open query, laid out (the query's row, logo, user and issue time).
    TQuickRep& Prepara();
    // "TR" + key + "_" + the server's moment, from the query.
    QString NomeArquivo() const;

private:
    std::unique_ptr<TDataSetSource> fonte_;
    bool logoCarregado_ = false;
};
