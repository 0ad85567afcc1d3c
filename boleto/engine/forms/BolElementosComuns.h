#pragma once

#include "boleto/engine/forms/TBolFormulario.h"

// Runs of elements that several boleto forms place alike; each form joins them with its own.

// The delivery receipt of the Banestes and the HSBC forms from the second row of reasons for not
// delivering to the caption of the processing date: the document row and the signature row.
inline constexpr auto kBolEntregaMotivos = std::to_array<TBolElemento>({
    {"QRLabel32", 'L', 445, 78, 67, 11, 6, false, 'l', "(  ) Recusado"},
    {"QRLabel35", 'L', 521, 79, 86, 11, 6, false, 'l', "(  ) Não Procurado"},
    {"QRLabel38", 'L', 616, 79, 97, 11, 6, false, 'l', "(  ) Falecido"},
    {"QRLabel14", 'L', 3, 87, 80, 11, 6, false, 'l', "Vencimento"},
    {"QRLabel16", 'L', 87, 87, 113, 11, 6, false, 'l', "N. do Documento"},
    {"QRLabel18", 'L', 206, 87, 87, 11, 6, false, 'l', "Espécie Moeda"},
    {"QRLabel19", 'L', 304, 87, 134, 11, 6, false, 'l', "Valor do Documento"},
    {"QRLabel33", 'L', 445, 93, 67, 11, 6, false, 'l', "(  ) Desconhecido"},
    {"QRLabel36", 'L', 521, 93, 86, 11, 6, false, 'l', "(  ) Endereço insuficiente"},
    {"QRLabel39", 'L', 616, 93, 97, 11, 6, false, 'l', "(  ) Outros(anotar no verso)"},
    {"txtDataVencimentoEntrega", 'L', 3, 98, 80, 13, 7, false, 'l', nullptr},
    {"txtNumeroDocumentoEntrega", 'L', 87, 98, 113, 13, 7, false, 'l', nullptr},
    {"txtEspecieMoedaEntrega", 'L', 206, 98, 63, 14, 7, false, 'c', nullptr},
    {"txtValorDocumentoEntrega", 'L', 304, 98, 134, 14, 7, false, 'l', nullptr},
    {"QRLabel22", 'L', 3, 112, 138, 11, 6, false, 'l', "Recebi(emos) o bloqueto"},
    {"QRLabel23", 'L', 145, 112, 86, 11, 6, false, 'l', "Data"},
    {"QRLabel24", 'L', 234, 112, 202, 11, 6, false, 'l', "Assinatura"},
    {"QRLabel25", 'L', 442, 112, 86, 11, 6, false, 'l', "Data"},
    {"QRLabel26", 'L', 532, 112, 184, 11, 6, false, 'l', "Entregador"},
    {"QRLabel28", 'L', 619, 136, 86, 11, 6, false, 'l', "Data Processamento"},
});

// The document row of the registration sheet of the Banestes and the HSBC forms, from the
// document number caption on.
inline constexpr auto kBolRegistroDocumento = std::to_array<TBolElemento>({
    {"lblNumeroDocumento2", 'L', 131, 81, 95, 11, 6, false, 'l', "Número do Documento"},
    {"lblEspecieDocumento2", 'L', 234, 81, 69, 11, 6, false, 'l', "Espécie Doc."},
    {"lblAceite2", 'L', 314, 81, 61, 11, 6, false, 'l', "Aceite"},
    {"lblDataProcessamento2", 'L', 386, 81, 117, 11, 6, false, 'l', "Data do Processamento"},
    {"lblNossoNumero2", 'L', 516, 81, 190, 11, 6, false, 'l', "Nosso Número"},
    {"txtDataDocumento2", 'L', 8, 92, 117, 15, 8, false, 'c', nullptr},
    {"txtNumeroDocumento2", 'L', 128, 92, 103, 15, 8, false, 'c', nullptr},
    {"txtEspecieDocumento2", 'L', 230, 92, 79, 15, 8, false, 'c', nullptr},
    {"txtAceite2", 'L', 310, 92, 71, 15, 8, false, 'c', nullptr},
    {"txtDataProcessamento2", 'L', 381, 92, 128, 15, 8, false, 'c', nullptr},
    {"txtNossoNumero2", 'L', 511, 92, 179, 15, 8, false, 'r', nullptr},
});

// The document row of the compensation sheet of the Banestes and the HSBC forms, from the
// document number caption on.
inline constexpr auto kBolFichaDocumento = std::to_array<TBolElemento>({
    {"lblNumeroDocumento3", 'L', 132, 85, 95, 11, 6, false, 'l', "Número do Documento"},
    {"lblEspecieDocumento3", 'L', 234, 85, 69, 11, 6, false, 'l', "Espécie Doc."},
    {"lblAceite3", 'L', 314, 85, 61, 11, 6, false, 'l', "Aceite"},
    {"lblDataProcessamento3", 'L', 386, 85, 117, 11, 6, false, 'l', "Data do Processamento"},
    {"lblNossoNumero3", 'L', 516, 85, 190, 11, 6, false, 'l', "Nosso Número"},
    {"txtDataDocumento3", 'L', 8, 96, 117, 15, 8, false, 'c', nullptr},
    {"txtNumeroDocumento3", 'L', 128, 96, 103, 15, 8, false, 'c', nullptr},
    {"txtEspecieDocumento3", 'L', 230, 96, 79, 15, 8, false, 'c', nullptr},
    {"txtAceite3", 'L', 310, 96, 71, 15, 8, false, 'c', nullptr},
    {"txtDataProcessamento3", 'L', 381, 96, 128, 15, 8, false, 'c', nullptr},
    {"txtNossoNumero3", 'L', 510, 96, 179, 15, 8, false, 'r', nullptr},
});

// The payer's rows of the compensation sheet of the Banestes and the HSBC forms, from the
// payer's document to the mechanical authentication caption.
inline constexpr auto kBolFichaPagador = std::to_array<TBolElemento>({
    {"txtSacadoCPFCGC3", 'L', 528, 264, 181, 25, 8, false, 'l', nullptr},
    {"txtSacadoRuaNumeroComplemento3", 'L', 32, 270, 475, 15, 8, false, 'l', nullptr},
    {"lblCodigoBaixa3", 'L', 516, 282, 190, 11, 6, false, 'l', "Código de Baixa"},
    {"txtSacadoCEPBairroCidadeEstado3", 'L', 32, 284, 475, 16, 8, false, 'l', nullptr},
    {"txtCodigoBaixa3", 'L', 528, 294, 181, 16, 8, false, 'l', nullptr},
    {"lblSacadoAvalista3", 'L', 2, 298, 510, 11, 6, false, 'l', "Sacador / Avalista "},
    {"txtSacadoAvalistaNome3", 'L', 70, 298, 306, 11, 6, true, 'l', nullptr},
    {"txtSacadoAvalistaCPFCGC3", 'L', 381, 298, 121, 11, 6, true, 'l', nullptr},
    {"lblAutenticacaoMecanica3", 'L', 516, 311, 190, 11, 6, false, 'l', "Autenticação mecânica - Ficha de Compensação"},
});

// The value column of the registration sheet of the standard and the Banestes forms, from the
// discount to the charged value's caption.
inline constexpr auto kBolRegistroValores = std::to_array<TBolElemento>({
    {"txtValorDescontoAbatimento2", 'L', 511, 140, 179, 15, 8, false, 'r', nullptr},
    {"lblOutrasDeducoes2", 'L', 516, 155, 190, 11, 6, false, 'l', "(-) Outras Deduções"},
    {"txtValorDescontoAbatimentoB2", 'L', 511, 164, 179, 15, 8, false, 'r', nullptr},
    {"lblMoraMulta2", 'L', 516, 177, 190, 11, 6, false, 'l', "(+) Mora/Multa"},
    {"txtValorMoraMulta2", 'L', 511, 187, 179, 15, 8, false, 'r', nullptr},
    {"lblOutrosAcrescimos2", 'L', 516, 202, 190, 11, 6, false, 'l', "(+) Outros Acréscimos"},
    {"txtValorMoraMultaB2", 'L', 511, 212, 179, 16, 8, false, 'r', nullptr},
    {"lblValorCobrado2", 'L', 516, 225, 190, 11, 6, false, 'l', "(=) Valor Cobrado"},
});

// The value column of the payer's receipt of the standard and the Banestes forms, from the
// discount to the charged value's caption.
inline constexpr auto kBolReciboValores = std::to_array<TBolElemento>({
    {"txtValorDescontoAbatimento", 'L', 510, 144, 179, 15, 8, false, 'r', nullptr},
    {"lblOutrasDeducoes", 'L', 516, 157, 190, 11, 6, false, 'l', "(-) Outras Deduções"},
    {"txtValorDescontoAbatimentoB", 'L', 510, 168, 179, 15, 8, false, 'r', nullptr},
    {"lblValorMoraMulta", 'L', 516, 181, 190, 11, 6, false, 'l', "(+) Mora/Multa"},
    {"txtValorMoraMulta", 'L', 510, 192, 179, 15, 8, false, 'r', nullptr},
    {"lblOutrosAcrescimos", 'L', 516, 206, 190, 11, 6, false, 'l', "(+) Outros Acréscimos"},
    {"txtValorMoraMultaB", 'L', 510, 216, 179, 16, 8, false, 'r', nullptr},
    {"lblValorCobrado", 'L', 516, 229, 190, 11, 6, false, 'l', "(=) Valor Cobrado"},
});
