#pragma once

// What the duplicata printings read and fill of the host's duplicata-printing form, and nothing
// else of the host: the host's form (TF_Impressao_Duplicata) derives from this class. A duplicata
// export receives the address of the host's variable holding its form as a TImpressaoDuplicata*.

#include "shared/TExtenso.h"

#include <QString>

class TQuery;
class TRDprint;

class TImpressaoDuplicata {
public:
    TExtenso Extenso1;                          // amounts in words (real, reais, centavo, centavos)
    TQuery* Q_Duplicata = nullptr;              // main query: SQL = SQLDuplicata + the module's lines (Mulvarenta), or the module's own
    QString SQLDuplicata;                       // base text of Q_Duplicata: ends in a WHERE over the invoice alias nf
    TQuery* Q_Romaneio = nullptr;               // the shipment chosen (SEQUENCIAL_ROMANEIO)
    TQuery* Q_QuantidadeRomaneio = nullptr;     // parameter SEQUENCIAL_ROMANEIO; column QUANTIDADE
    TQuery* Q_DuplicataAlternativa = nullptr;   // its text replaces SQLDuplicata when the shipment has duplicatas
    TQuery* Q_Observacao = nullptr;             // observations of a title (SQL set by the module)
    TRDprint* RDprint1 = nullptr;               // matrix printer (not owned; set by the host)

    QString ValorExtenso;                       // the amount in words and its three printed parts
    QString ValorExtenso1;
    QString ValorExtenso2;
    QString ValorExtenso3;
    QString ArquivoDuplicata;                   // the text file written (full path)

    QString CondicoesEspeciais;                 // the special-conditions line, asked once per form
    bool CondicoesEspeciaisInformadas = false;

protected:
    TImpressaoDuplicata() = default;
    ~TImpressaoDuplicata() = default;
};
