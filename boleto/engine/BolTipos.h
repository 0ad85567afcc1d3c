/*
 * Defines the fixed choices of titles and bank files as one-byte enumerations, with no logic of
 * their own. Numbers follow the order of declaration, so inserting, removing or moving a value
 * changes the meaning of numbers already stored; a new value belongs at the end. The enumerations
 * are unscoped, so their names share one scope and the prefixes keep them apart, and values
 * convert to integers without a cast.
 */
#pragma once

#include <QtGlobal>

// Enumerations of the boleto engine. The position of a value is its stored number.

enum TTipoInscricao : quint8 { tiPessoaFisica, tiPessoaJuridica, tiOutro };
// Yes is 0 and no is 1, so a value tested as a bool reads inverted; compare with the names. The
// next two types follow the same order.
enum TAceiteDocumento : quint8 { adSim, adNao };
enum TImprimeComprovanteEntrega : quint8 { aSim, aNao };
enum TImprimeFichaRegistro : quint8 { tSim, tNao };
enum TEmissaoBoleto : quint8 { ebBancoEmite, ebClienteEmite, ebBancoReemite, ebBancoNaoReemite };
// A zeroed value means CNAB 240, not an unset layout.
enum TLayoutArquivo : quint8 { laCNAB240, laCNAB400, laOutro };
enum TTipoMovimento : quint8 { tmRemessa, tmRetorno, tmRemessaTeste, tmRetornoTeste, tmOutro };

// The list is alphabetical, so edOutros is 25 and not the last; a new kind placed in alphabetical
// order would shift those after it.
enum TEspecieDocumento : quint8 {
    edAluguel, edApoliceSeguro, edCheque, edContrato, edContribuicaoConfederativa, edCosseguros,
    edDividaAtivaEstado, edDividaAtivaMunicipio, edDividaAtivaUniao, edDuplicataMercantil,
    edDuplicataMercantialIndicacao, edDuplicataRural, edDuplicataServico, edDuplicataServicoIndicacao,
    edFatura, edLetraCambio, edMensalidadeEscolar, edNotaCreditoComercial, edNotaCreditoExportacao,
    edNotaCreditoIndustrial, edNotaCreditoRural, edNotaDebito, edNotaPromissoria,
    edNotaPromissoriaRural, edNotaSeguro, edOutros, edParcelaConsorcio, edRecibo,
    edTriplicataMercantil, edTriplicataServico, edWarrant
};

// 0 to 13 are remittance commands, 14 to 70 return occurrences.
enum TTipoOcorrencia : quint8 {
    toRemessaRegistrar, toRemessaBaixar, toRemessaDebitarEmConta, toRemessaConcederAbatimento,
    toRemessaCancelarAbatimento, toRemessaConcederDesconto, toRemessaCancelarDesconto,
    toRemessaAlterarVencimento, toRemessaProtestar, toRemessaCancelarInstrucaoProtesto,
    toRemessaDispensarJuros, toRemessaAlterarNomeEnderecoSacado, toRemessaAlterarNumeroControle,
    // The border between the directions falls in this line: 13 is the last command and 14 the
    // first return occurrence. An added command would move every return number.
    toRemessaOutrasOcorrencias, toRetornoRegistroConfirmado, toRetornoRegistroRecusado,
    // The settlement values run without a gap from toRetornoLiquidado, 17, to
    // toRetornoLiquidadoPorConta, 22.
    toRetornoComandoRecusado, toRetornoLiquidado, toRetornoLiquidadoEmCartorio,
    toRetornoLiquidadoParcialmente, toRetornoLiquidadoSaldoRestante, toRetornoLiquidadoSemRegistro,
    toRetornoLiquidadoPorConta, toRetornoBaixaSolicitada, toRetornoBaixado,
    toRetornoBaixadoPorDevolucao, toRetornoBaixadoFrancoPagamento, toRetornoBaixaPorProtesto,
    toRetornoRecebimentoInstrucaoBaixar, toRetornoBaixaOuLiquidacaoEstornada, toRetornoTituloEmSer,
    // From here many values come in pairs, the receipt of an instruction and then its effect: 31
    // and 32 for a granted abatimento.
    toRetornoRecebimentoInstrucaoConcederAbatimento, toRetornoAbatimentoConcedido,
    toRetornoRecebimentoInstrucaoCancelarAbatimento, toRetornoAbatimentoCancelado,
    toRetornoRecebimentoInstrucaoConcederDesconto, toRetornoDescontoConcedido,
    toRetornoRecebimentoInstrucaoCancelarDesconto, toRetornoDescontoCancelado,
    toRetornoRecebimentoInstrucaoAlterarDados, toRetornoDadosAlterados,
    toRetornoRecebimentoInstrucaoAlterarVencimento, toRetornoVencimentoAlterado,
    toRetornoAlteracaoDadosNovaEntrada, toRetornoAlteracaoDadosBaixa,
    toRetornoRecebimentoInstrucaoProtestar, toRetornoProtestado,
    toRetornoRecebimentoInstrucaoSustarProtesto, toRetornoProtestoSustado,
    toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, toRetornoDebitoEmConta,
    toRetornoRecebimentoInstrucaoAlterarNomeSacado, toRetornoNomeSacadoAlterado,
    toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, toRetornoEnderecoSacadoAlterado,
    toRetornoEncaminhadoACartorio, toRetornoRetiradoDeCartorio,
    toRetornoRecebimentoInstrucaoDispensarJuros, toRetornoJurosDispensados,
    toRetornoManutencaoTituloVencido, toRetornoRecebimentoInstrucaoAlterarTipoCobranca,
    toRetornoTipoCobrancaAlterado, toRetornoDespesasProtesto, toRetornoDespesasSustacaoProtesto,
    toRetornoDebitoCustasAntecipadas, toRetornoCustasCartorioDistribuidor, toRetornoCustasEdital,
    toRetornoProtestoOuSustacaoEstornado, toRetornoDebitoTarifas, toRetornoAcertoDepositaria,
    toRetornoOutrasOcorrencias
};
