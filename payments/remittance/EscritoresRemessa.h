#pragma once

// The payment-file writers the module has, one row each: the export a bank's register names
// (KORVU_FIN.BANCO.REMESSA_PAGAMENTO_ELETRONICO), the routine that writes the file, the layout of
// its files and its view of the forms of payment (the families and options the checks of what a
// bank rejects use). The module's exports, the layout rules and the modality form's checks all
// read this one table.

#include "payments/remittance/InconsistenciasRemessa.h"
#include "payments/remittance/U_LeiauteArquivoRemessa.h"

#include <QString>

#include <functional>
#include <vector>

class TEnvioPagamentoBanco;
class TSenhaPagamentoBanco;
class TLinhaRemessa;

// The writer's view of the families and options of the forms of payment.
struct TRegraRemessaModalidade {
    bool Conhecida = false;  // an export the module has
    std::function<TFamiliaModalidade(const TLinhaRemessa& linha)> Familia;
    TOpcoesInconsistencias Opcoes;
    // A modality the layout has no record for: the writer's refusal ("" when it has one).
    std::function<QString(const QString& modalidade)> SemRegistro;
    // A payment by PIX QR code: the writer's refusals of the row's BR Code (none: no such check).
    std::function<QStringList(const TLinhaRemessa& linha)> QrCodePix;
};

struct TEscritorExportado {
    const char* Exportacao;  // "ex_gera_pagamento_eletronico_itau"
    void (*Gera)(TEnvioPagamentoBanco** envio, TSenhaPagamentoBanco* senha);
    TLeiauteArquivoRemessa (*Leiaute)(int codigoBanco);      // by the payment's bank
    TRegraRemessaModalidade (*Regra)(int codigoBanco);       // by the paying bank
};

const std::vector<TEscritorExportado>& EscritoresExportados();
// The row of an export, its name as a bank's register holds it (case and blanks aside); nullptr
// for a name that is no writer of the module.
const TEscritorExportado* EscritorExportado(const QString& exportacao);
