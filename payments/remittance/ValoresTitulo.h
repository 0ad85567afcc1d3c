#pragma once
// What a payable's record shows besides the amount paid: the additions (expenses, fine,
// interest, boleto fee) and the deductions (rebate, discount in time, daily discount before
// the due date). One rule for every writer; the banks' layouts differ only in the parameters.
// A daily discount counts the days from today to the due date and is never taken once today
// has reached it: past the due date those days are negative and would make the discount an
// addition (a negative deduction the bank refuses, or a total that no longer adds up).
#include "platform/core/Currency.h"

#include <QDate>
#include <QStringList>

class TLinhaRemessa;

struct TRegraValoresTitulo {
    // Additions: PorAtraso takes the fine and interest only when the title is late (DIAS_ATRASO),
    // the expenses standing for the fine when there are none; Somadas adds expenses, boleto fee,
    // interest and fine as they are.
    enum class TAcrescimos { PorAtraso, Somados } Acrescimos = TAcrescimos::PorAtraso;
    // Deductions: AbatimentoOuDesconto takes the rebate with one discount (the discount in time
    // standing for the rebate when there is none); Somadas adds rebate, discount in time and daily
    // discount.
    enum class TDeducoes { AbatimentoOuDesconto, Somadas } Deducoes = TDeducoes::AbatimentoOuDesconto;
    // A boleto (modality 31, or the bank's own boleto codes) without document value carries no
    // additions or deductions.
    bool BoletoSemValorSemAjustes = false;
    QStringList ModalidadesBoleto = {QStringLiteral("31")};
};

struct TValoresTitulo {
    Currency Acrescimos;
    Currency Deducoes;
};

// The title's discount: DESCONTO percent of VALOR_BRUTO when TIPO_DESCONTO is "P", else DESCONTO.
Currency DescontoDoTitulo(const TLinhaRemessa& linha);

// Additions and deductions of a row of the payables query; all zero for a transfer (TIPO "T").
TValoresTitulo CalculaValoresTitulo(const TLinhaRemessa& linha, const QDate& dataPagamento, const QDate& hoje,
                                    const TRegraValoresTitulo& regra);

// The record's amounts agree with the title's: the document (nominal) value is the row's part of
// the title (VALOR_NOMINAL_TITULO; a boleto's or bill's, the value of its barcode,
// VALOR_DOCUMENTO), the payment value the amount due (VALOR_BRUTO, which the file check holds to
// VALOR_DEVIDO), and what the record adds or deducts their difference. The bank's own reckoning
// of the additions and deductions stands when it gives that difference; else the difference alone
// (additions when the amount paid is more, deductions when less). A transfer, a boleto without
// value (by the rule) and a row without the title's value (no payables query) keep the reckoning.
TValoresTitulo AjustaAoDocumento(const TValoresTitulo& calculados, const TLinhaRemessa& linha, const TRegraValoresTitulo& regra);
// The document value AjustaAoDocumento takes: the barcode's when the row has one, else the title's.
Currency ValorDocumentoTitulo(const TLinhaRemessa& linha);
