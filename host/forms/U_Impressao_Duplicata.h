#pragma once

// The host's duplicata-printing form, as the duplicata exports receive it. Host and module both
// include this header: the module reads and fills the members below and nothing else.

#include "shared/TExtenso.h"

#include <QDialog>
#include <QString>

class TQuery;
class TRDprint;

class TF_Impressao_Duplicata : public QDialog {
public:
    explicit TF_Impressao_Duplicata(QWidget* parent = nullptr, const QString& databaseName = QStringLiteral("KORVU_HOST"));
    ~TF_Impressao_Duplicata() override;

    TExtenso Extenso1;                // amounts in words (real, reais, centavo, centavos)
    TQuery* Q_Duplicata;              // main query: SQL = SQLDuplicata + the module's lines (Mulvarenta), or the module's own
    QString SQLDuplicata;             // base text of Q_Duplicata: ends in a WHERE over the invoice alias nf
    TQuery* Q_Romaneio;               // the shipment chosen (SEQUENCIAL_ROMANEIO)
    TQuery* Q_QuantidadeRomaneio;     // parameter SEQUENCIAL_ROMANEIO; column QUANTIDADE
    TQuery* Q_DuplicataAlternativa;   // its text replaces SQLDuplicata when the shipment has duplicatas
    TQuery* Q_Observacao;             // observations of a title (SQL set by the module)
    TRDprint* RDprint1;               // matrix printer (not owned; set by the host)

    QString ValorExtenso;             // the amount in words and its three printed parts
    QString ValorExtenso1;
    QString ValorExtenso2;
    QString ValorExtenso3;
    QString ArquivoDuplicata;         // the text file written (full path)

    QString CondicoesEspeciais;       // the special-conditions line, asked once per form
    bool CondicoesEspeciaisInformadas = false;

    // Host side: the shipment whose invoices are chosen (0: none).
    void SelecionaRomaneio(int sequencialRomaneio);
};
