/*
 * Turns the rows of Q_Arquivo into a fixed-width remittance and describes the same layout for the
 * check that reads it back. GeraPagamentoEletronicoBradesco gives ExecutaRemessa a
 * TEscritorRemessa whose callbacks class a row, validate it and write the records. gravaRegistros
 * drives the writing: it moves the cursor, and the detail builder reads whatever row the cursor is
 * on. It also builds up senha.ValorTotalGerado and the shared QuantidadeDetalhes, which the
 * trailer reads, so the trailer has to be built after the last detail. The version passed to
 * EscritorPagfor decides whether a favoured party may replace the supplier as payee.
 */
#include "payments/remittance/U_GeraPagamentoEletronicoBradesco.h"

#include "payments/remittance/EnvioPagamentoBanco.h"
#include "payments/remittance/InconsistenciasRemessa.h"
#include "payments/remittance/LinhaRemessa.h"
#include "payments/remittance/ModalidadesPagfor.h"
#include "payments/remittance/RegistroRemessa.h"
#include "payments/remittance/ValoresTitulo.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TQuery.h"
#include "shared/Rotinas.h"

using namespace Remessa;
using namespace ModalidadePagfor;

namespace {

const QString kTag = QStringLiteral("/*PRG #7326*/");

// Gives the column of the current row as it stands, padding included; callers trim it where the
// value is compared or tested.
QString campo(TQuery& q, const char* nome) { return q.FieldByName(QLatin1String(nome)).AsString(); }
Currency valor(TQuery& q, const char* nome) { return q.FieldByName(QLatin1String(nome)).AsCurrency(); }
// Blanks alone count as empty, but a text of zeros such as "0" counts as filled.
bool vazio(const QString& s) { return s.trimmed().isEmpty(); }

// The comparison is exact, so the code must come trimmed; an empty list gives false.
bool umaDe(const QString& m, std::initializer_list<QString> lista)
{
    for (const QString& v : lista)
        if (m == v)
            return true;
    return false;
}

// Positions 252-261 before the zero fill: the title number without its first "-" and first "/".
QString numeroNotaFiscal(const QString& numeroTitulo) { return RemoveAcentos(SemPrimeiroHifenEBarra(numeroTitulo).left(10)); }

// Checks the current row and reports only through the log. The tests are independent of one
// another, so one row can leave several messages. They follow the conditions RegistroDetalhePagfor
// uses to fill its fields; a change in one needs the same change in the other.
void validaLinha(TEnvioPagamentoBanco& envio, TSenhaPagamentoBanco& senha)
{
    TQuery& q = *envio.Q_Arquivo;
    const qint64 titulo = q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsLargeInt();
    const qint64 fornecedor = q.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).AsLargeInt();
    // Title and supplier are captured once, so each message of this row is logged under the same
    // pair.
    auto log = [&](const QString& mensagem) {
        if (!mensagem.isEmpty())
            GravaLogRemessa(&senha, mensagem, titulo, fornecedor);
    };

    // Trimmed because the modality codes are compared exactly; a padded code would be reported as
    // having no record.
    const QString m = campo(q, "MODALIDADE_PAGAMENTO").trimmed();
    const QString banco = campo(q, "CODIGO_BANCO_FORNECEDOR").trimmed();
    // A third-party boleto of bank 237 is identified by agency, account, portfolio and bank
    // number, which the detail writes just for this case. For other banks the barcode's free field
    // takes that role.
    const bool boleto237 = m == BoletoTerceiros && banco == u"237";
    const QString agencia = campo(q, "CODIGO_AGENCIA_FORNECEDOR");
    const QString digitoAgencia = campo(q, "DIGITO_AGENCIA_FORNECEDOR");
    const QString conta = campo(q, "CONTA_CORRENTE");
    const QString digitoConta = campo(q, "DIGITO_CONTA_CORRENTE");

    // A missing code and an unknown code exclude each other here, so a row gets at most one of
    // these two messages.
    if (m.isEmpty())
        log(QStringLiteral("Modalidade de pagamento inválida ou não preenchida!"));
    else if (!ModalidadeAceitaPagfor(m))
        log(QStringLiteral("Modalidade de pagamento ") + m + QStringLiteral(" não tem registro no leiaute Pag-For!"));
    // These modalities take the bank at 96-98 from the row. The two credits and the payment order
    // write a fixed 237 there, so they are not asked for a bank.
    if (umaDe(m, {Doc, TedCip, TedStr, BoletoTerceiros}) && banco.isEmpty())
        log(QStringLiteral("Código banco fornecedor incorreto!"));
    if (boleto237 && (vazio(agencia) || vazio(digitoAgencia) || vazio(conta) || vazio(digitoConta)))
        log(QStringLiteral("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!"));
    // The order is paid at an agency: its record has zeros in the account field, so no account is
    // demanded.
    if (m == ChequeOrdemPagamento && (vazio(agencia) || vazio(digitoAgencia)))
        log(QStringLiteral("Verifique a Agencia e dígito da Agência!"));
    if (umaDe(m, {CreditoContaCorrente, CreditoTempoReal}) && (vazio(agencia) || vazio(digitoAgencia) || vazio(conta) || vazio(digitoConta)))
        log(QStringLiteral("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!"));
    // For DOC and TED the agency digit is not demanded, unlike for the credits above.
    if (umaDe(m, {Doc, TedCip, TedStr}) && (vazio(agencia) || vazio(conta) || vazio(digitoConta)))
        log(QStringLiteral("Verifique a Agencia, Conta corrente e dígito da Conta_Corrente!"));
    // Portfolio and bank number reach 136-150 only for this kind of boleto; other rows get zeros
    // there and need neither.
    if (boleto237 && vazio(campo(q, "CARTEIRA")))
        log(QStringLiteral("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!"));
    if (boleto237 && vazio(campo(q, "NOSSO_NUMERO")))
        log(QStringLiteral("O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!"));
    // For these document types the title number goes into the numeric field 252-261, so what is
    // left after removing the first "-" and "/" and cutting to 10 must be digits. "1234-5/6"
    // becomes "123456" and passes; "NF-1234/5" becomes "NF12345" and is logged.
    const QString tipoDocumento = campo(q, "TIPO_DOCUMENTO").trimmed();
    if (campo(q, "TIPO") == u"D" && m == CreditoContaCorrente && (tipoDocumento == u"01" || tipoDocumento == u"03")
        && !SoDigitos(numeroNotaFiscal(campo(q, "NUMERO_TITULO"))))
        log(QStringLiteral("Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!"));
    if (m == BoletoTerceiros) {
        // The identifying text depends on the bank, and must have more than 4 characters once
        // trimmed: "1234" is refused, "12345" is accepted.
        const QString referencia = banco == u"237" ? campo(q, "NOSSO_NUMERO") : campo(q, "CAMPO_LIVRE");
        // The general check digit of the parts is the skeleton's (InconsistenciasDoBanco).
        if (referencia.trimmed().size() <= 4 || vazio(campo(q, "DIGITO_CODIGO_BARRA")) || vazio(campo(q, "CODIGO_INDICE")))
            log(QStringLiteral("A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!"));
        // The due-date factor is written at 191-194 for this modality alone; the others get zeros.
        if (vazio(campo(q, "FATOR_VENCIMENTO")))
            log(QStringLiteral("O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!"));
    }
}

// Writes header, details and trailer in file order with one running number. With three rows the
// header is 1, the details are 2 to 4 and the trailer is 5. With no rows the loop is skipped and
// the trailer is 2.
void gravaRegistros(TEnvioPagamentoBanco& envio, TSenhaPagamentoBanco& senha, TVersaoPagfor versao)
{
    // Taken once, so that the header's date and time and the day used to calculate each item agree
    // even if the run crosses midnight.
    const QDateTime agora = AgoraRemessa();
    TQuery& q = *envio.Q_Arquivo;
    ArquivoRemessa.WriteLine(RegistroHeaderPagfor(envio, senha, agora));
    int registro = 1;
    // Total and count live outside this function, so they are cleared here; otherwise the trailer
    // would include what an earlier run left in them.
    senha.ValorTotalGerado = Currency();
    QuantidadeDetalhes = 0;
    q.First();
    // VALOR_TOTAL is taken from the first row only, which is why First comes before it. It is kept
    // apart from ValorTotalGerado, the sum built up row by row.
    senha.ValorTotalPagamento = valor(q, "VALOR_TOTAL");
    for (; !q.Eof(); q.Next()) {
        ++registro;
        ArquivoRemessa.WriteLine(RegistroDetalhePagfor(envio, senha, versao, registro, agora.date()));
        // Sums the same column the detail writes as its payment value, so the trailer total
        // matches the sum of the details. Changing the column in one place alone would break that
        // match.
        senha.ValorTotalGerado += valor(q, "VALOR_BRUTO");
        QuantidadeDetalhes += 1;
    }
    ++registro;
    // The number was raised just before, so the trailer counts itself.
    ArquivoRemessa.WriteLine(RegistroTrailerPagfor(senha, registro));
}

}  // namespace

// Expects a trimmed code, as EscritorPagfor passes it; a padded one matches none of the lists and
// falls through to Ordem.
TFamiliaModalidade FamiliaPagfor(const QString& m)
{
    if (umaDe(m, {CreditoContaCorrente, CreditoTempoReal}))
        return TFamiliaModalidade::Credito;
    if (m == Doc)
        return TFamiliaModalidade::Doc;
    if (umaDe(m, {TedCip, TedStr}))
        return TFamiliaModalidade::Ted;
    if (umaDe(m, {BoletoBradesco, BoletoTerceiros}))
        return TFamiliaModalidade::Boleto;
    // A cheque or payment order; a code without record is refused by the writer's own check.
    return TFamiliaModalidade::Ordem;
}

// This list has to stay in step with the branches of RegistroDetalhePagfor. A code added here
// without a branch there would leave 96-98 and 374-413 without a field.
bool ModalidadeAceitaPagfor(const QString& m)
{
    return umaDe(m, {CreditoContaCorrente, ChequeOrdemPagamento, Doc, CreditoTempoReal, TedCip, TedStr, BoletoBradesco, BoletoTerceiros});
}

// The title's values are calculated first and then adjusted to the document, both steps with the
// same row and the same rule. Only the two sums the record needs are kept from the result.
TValoresItemPagfor CalculaValoresItemPagfor(TQuery& q, const QDate& dataPagamento, const QDate& hoje, bool regraModalidade31)
{
    TRegraValoresTitulo regra;
    // The caller chooses this rule; the detail record below asks for it for each row, whatever the
    // modality.
    regra.BoletoSemValorSemAjustes = regraModalidade31;
    const TLinhaDataSet linha(q);
    const TValoresTitulo v = AjustaAoDocumento(CalculaValoresTitulo(linha, dataPagamento, hoje, regra), linha, regra);
    // Filled by position, so the order must stay that of the struct: deductions, then additions.
    return {v.Deducoes, v.Acrescimos};
}

// Depends on Q_Parametro and Q_Pagamento alone, not on the item rows, so it can be built before
// the cursor of Q_Arquivo is placed.
QString RegistroHeaderPagfor(TEnvioPagamentoBanco& envio, TSenhaPagamentoBanco&, const QDateTime& agora)
{
    TQuery& p = *envio.Q_Parametro;
    TRegistroRemessa r(QStringLiteral("header do arquivo Pag-For"), Pagfor::TamanhoRegistro);
    // Literal ranges give first and last position, both included: 107 to 494 is 388 blanks. The
    // Pagfor constants give start and length instead, so {495, 6} means 495 to 500.
    r.Campo(Pagfor::TipoRegistro, QStringLiteral("0"))
        .Campo(2, 9, Z(campo(p, "IDENTIFICACAO_EMPRESA"), 8), "identificação da empresa")
        .Campo(10, 10, QStringLiteral("2"), "tipo de inscrição")
        .Campo(11, 25, Z(FormataNumero14(campo(p, "CNPJ_EMPRESA")), 15), "CNPJ da empresa")
        .Campo(26, 65, Nome(campo(p, "RAZAO_SOCIAL_EMPRESA"), 40), "nome da empresa")
        .Campo(66, 67, QStringLiteral("20"), "serviço")
        .Campo(68, 68, QStringLiteral("1"), "origem")
        .Campo(69, 73, Z(envio.Q_Pagamento->FieldByName(QStringLiteral("NUMERO_PAGAMENTO")).AsString(), 5), "número da remessa")
        .Campo(74, 78, QStringLiteral("00000"), "número do retorno")
        .Campo(79, 86, FormatDateTime(QStringLiteral("yyyymmdd"), agora), "data de gravação")
        .Campo(87, 92, FormatDateTime(QStringLiteral("hhnnss"), agora), "hora de gravação")
        .Campo(93, 105, Brancos(13), "densidade")
        .Campo(106, 106, QStringLiteral("0"), "tipo de processamento")
        .Campo(107, 494, Brancos(388))
        .Campo(Pagfor::NumeroRegistro, QStringLiteral("000001"), "número do registro");
    return r.Texto();
}

// Builds the record of the current row without moving the cursor. Most fields depend on the
// modality, and a field that does not apply is still written, with zeros or blanks, to keep the
// positions. The reference at 120-135 joins TIPO and the item sequence, so "D" and "123" give
// "D123"; BoletoBradesco puts its CODIGO_RASTREAMENTO there instead.
QString RegistroDetalhePagfor(TEnvioPagamentoBanco& envio, TSenhaPagamentoBanco&, TVersaoPagfor versao,
                              int numeroRegistro, const QDate& hoje)
{
    TQuery& q = *envio.Q_Arquivo;
    const QDate dataPagamento = envio.Q_Pagamento->FieldByName(QStringLiteral("DATA_PAGAMENTO")).AsDate();
    const TValoresItemPagfor valores = CalculaValoresItemPagfor(q, dataPagamento, hoje, true);
    const QString m = campo(q, "MODALIDADE_PAGAMENTO").trimmed();
    const QString banco = campo(q, "CODIGO_BANCO_FORNECEDOR").trimmed();
    const bool boleto237 = m == BoletoTerceiros && banco == u"237";
    const bool transferencia = campo(q, "TIPO") == u"T";
    // The test is for null, not for blank text. In the second version it is false for each row, so
    // the supplier's columns are used throughout.
    const bool favorecido = versao == TVersaoPagfor::Primeira && !q.FieldByName(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO")).IsNull();

    TRegistroRemessa r(QStringLiteral("detalhe Pag-For do item %1 (registro %2)")
                           .arg(campo(q, "SEQUENCIAL_ITEM_PAGAMENTO").trimmed()).arg(numeroRegistro),
                       Pagfor::TamanhoRegistro);
    r.Campo(Pagfor::TipoRegistro, QStringLiteral("1"));
    // 2-95: the payee.
    const QString tipoPessoa = favorecido ? campo(q, "TIPO_PESSOA_FAVORECIDO") : campo(q, "TIPO_PESSOA");
    // Anything other than "F", an empty value included, is treated as a company and takes the CNPJ
    // branch below.
    r.Campo(2, 2, tipoPessoa == u"F" ? QStringLiteral("1") : QStringLiteral("2"), "tipo de inscrição");
    // The CPF is written just as the query delivers it, so the query settles its width; the CNPJ
    // is formatted to 14 digits and then fitted to 15.
    if (tipoPessoa == u"F")
        r.Campo(3, 17, favorecido ? campo(q, "CPF_FAVORECIDO") : campo(q, "CPF_FORNECEDOR"), "CPF do favorecido");
    else
        r.Campo(3, 17, Z(FormataNumero14(favorecido ? campo(q, "CNPJ_FAVORECIDO") : campo(q, "CGC_FORNECEDOR")), 15),
                "CNPJ do favorecido");
    r.Campo(18, 47, Nome(favorecido ? campo(q, "RAZAO_SOCIAL_FAVORECIDO") : campo(q, "RAZAO_SOCIAL_FORNECEDOR"), 30), "nome do favorecido");
    // The supplier's address is left out when someone else is the payee, so that it does not stand
    // beside another party's name.
    if (favorecido)
        r.Campo(48, 87, Brancos(40), "endereço").Campo(88, 95, Zeros(8), "CEP");
    else
        r.Campo(48, 87, Nome(campo(q, "ENDERECO_FORNECEDOR"), 40), "endereço")
            .Campo(88, 95, Z(FormataNumero8(campo(q, "CEP_FORNECEDOR")), 8), "CEP");
    // 96-119: the payee's bank, agency and account.
    if (umaDe(m, {CreditoContaCorrente, ChequeOrdemPagamento, CreditoTempoReal}))
        r.Campo(96, 98, QStringLiteral("237"), "banco do favorecido");
    else if (umaDe(m, {Doc, TedCip, TedStr, BoletoBradesco, BoletoTerceiros}))
        r.Campo(96, 98, Z(banco, 3), "banco do favorecido");
    // The two flags differ only for ChequeOrdemPagamento, which names an agency but no account.
    const bool comAgencia = umaDe(m, {CreditoContaCorrente, ChequeOrdemPagamento, Doc, CreditoTempoReal, TedCip, TedStr}) || boleto237;
    const bool comConta = umaDe(m, {CreditoContaCorrente, Doc, CreditoTempoReal, TedCip, TedStr}) || boleto237;
    r.Campo(99, 103, comAgencia ? Z(campo(q, "CODIGO_AGENCIA_FORNECEDOR"), 5) : Zeros(5), "agência");
    if (comAgencia)
        r.Campo(104, 104, m == ChequeOrdemPagamento ? Z(campo(q, "DIGITO_AGENCIA_FORNECEDOR"), 1) : B(campo(q, "DIGITO_AGENCIA_FORNECEDOR"), 1),
                "dígito da agência");
    else
        r.Campo(104, 104, Brancos(1), "dígito da agência");
    // The account digit is left-aligned in two positions: "7" becomes "7 ", "10" stays, and a
    // longer text is cut to its first two characters.
    r.Campo(105, 117, comConta ? Z(campo(q, "CONTA_CORRENTE"), 13) : Zeros(13), "conta")
        .Campo(118, 119, comConta ? (campo(q, "DIGITO_CONTA_CORRENTE").trimmed() + QStringLiteral("  ")).left(2) : Brancos(2),
               "dígito da conta");
    // 120-165: item reference, boleto portfolio and number.
    r.Campo(120, 135, B(m == BoletoBradesco ? campo(q, "CODIGO_RASTREAMENTO").trimmed()
                                   : (campo(q, "TIPO") + campo(q, "SEQUENCIAL_ITEM_PAGAMENTO")).trimmed(), 16),
            "número do pagamento")
        .Campo(136, 138, boleto237 ? Z(campo(q, "CARTEIRA"), 3) : Zeros(3), "carteira")
        .Campo(139, 150, boleto237 ? Z(campo(q, "NOSSO_NUMERO"), 12) : Zeros(12), "nosso número")
        .Campo(151, 165, Brancos(15), "seu número");
    // 166-194: dates and due-date factor.
    r.Campo(166, 173, Z(campo(q, "DATA_VENCIMENTO"), 8), "vencimento").Campo(174, 181, Z(campo(q, "DATA_EMISSAO"), 8), "emissão");
    // Without a discount date, the due date serves as the limit if there are deductions, and zeros
    // are written if there are none. A discount date that is present is written even when the
    // deductions are zero.
    if (q.FieldByName(QStringLiteral("DATA_DESCONTO")).IsNull())
        r.Campo(182, 189, valores.Deducoes > Currency() ? Z(campo(q, "DATA_VENCIMENTO"), 8) : Zeros(8), "data limite do desconto");
    else
        r.Campo(182, 189, Z(campo(q, "DATA_DESCONTO"), 8), "data limite do desconto");
    r.Campo(190, 190, QStringLiteral("0"))
        .Campo(191, 194, m == BoletoTerceiros ? Z(campo(q, "FATOR_VENCIMENTO"), 4) : Zeros(4), "fator de vencimento");
    // 195-249: document value, amount to pay, deductions, additions.
    QString documento;
    // Apart from transfers and third-party boletos, the document value is worked back from the
    // amount paid. Paying 105.00 with 5.00 of additions gives 105.00 - 5.00 = 100.00, and paying
    // 95.00 with 5.00 of deductions gives 95.00 + 5.00 = 100.00. Ten positions in cents hold at
    // most 99,999,999.99.
    if (transferencia)
        documento = Zeros(10);
    else if (m == BoletoTerceiros)
        documento = Centavos(valor(q, "VALOR_DOCUMENTO"), 10);
    else
        documento = Centavos(valor(q, "VALOR_BRUTO") - valores.Acrescimos + valores.Deducoes, 10);
    // Deductions take precedence: when there are deductions, the additions field at 235-249 is
    // written as zeros.
    const bool comDeducoes = valores.Deducoes > Currency();
    // ValorPagamento starts at 205 with length 15, so it fills the gap between the literal ranges
    // ending at 204 and starting at 220.
    r.Campo(195, 204, documento, "valor do documento")
        .Campo(Pagfor::ValorPagamento, Centavos(valor(q, "VALOR_BRUTO"), 15), "valor do pagamento")
        .Campo(220, 234, comDeducoes ? Centavos(valores.Deducoes, 15) : Zeros(15), "descontos")
        .Campo(235, 249, valores.Acrescimos > Currency() && !comDeducoes ? Centavos(valores.Acrescimos, 15) : Zeros(15), "acréscimos");
    // 250-295.
    const QString tipoDocumento = campo(q, "TIPO_DOCUMENTO");
    // Only an account credit carries the row's own document type; a transfer is written as 01 and
    // the other modalities as 04.
    QString tipo;
    if (transferencia)
        tipo = QStringLiteral("01");
    else if (m != CreditoContaCorrente)
        tipo = QStringLiteral("04");
    else
        tipo = Z(tipoDocumento, 2);
    // Only these rows carry the title number in the numeric field; validaLinha tests the number
    // prepared by the same function.
    const bool comNota = !transferencia && m == CreditoContaCorrente && (tipoDocumento.trimmed() == u"01" || tipoDocumento.trimmed() == u"03");
    // The date at 266-273 comes from DATA_PAGAMENTO_ARQUIVO, read as text, so the query must
    // already deliver it in the file's form. The values above were calculated with DATA_PAGAMENTO,
    // a separate column.
    r.Campo(250, 251, tipo, "tipo de documento")
        .Campo(252, 261, comNota ? Z(numeroNotaFiscal(campo(q, "NUMERO_TITULO")), 10) : Zeros(10), "número da nota fiscal")
        .Campo(262, 263, Brancos(2), "série")
        .Campo(264, 265, Z(m, 2), "modalidade")
        .Campo(266, 273, Z(envio.Q_Pagamento->FieldByName(QStringLiteral("DATA_PAGAMENTO_ARQUIVO")).AsString(), 8), "data para efetivação")
        .Campo(274, 276, Brancos(3), "moeda")
        .Campo(277, 278, QStringLiteral("01"), "situação do agendamento")
        .Campo(279, 288, Brancos(10), "informação de retorno")
        .Campo(289, 289, m == BoletoBradesco ? QStringLiteral("5") : QStringLiteral("0"), "tipo de movimento")
        .Campo(290, 291, QStringLiteral("00"), "código do movimento")
        .Campo(292, 295, B(campo(q, "HORA_CONSULTA_SALDO"), 4), "horário de consulta de saldo")
        .Campo(296, 373, Brancos(78));
    // 374-413 by modality.
    if (umaDe(m, {CreditoContaCorrente, CreditoTempoReal})) {
        // Each branch fills all 40 positions of 374-413; a new one must do so too, because the
        // fields from 414 on have fixed places.
        r.Campo(374, 413, Brancos(40));
    } else if (m == ChequeOrdemPagamento) {
        // Accents are removed before the cut, so the limit of 40 applies to the text actually
        // written.
        r.Campo(374, 413, B(Maiusculas(Corta(SemAcentos(campo(q, "INSTRUCAO")), 40)), 40), "instrução");
    } else if (umaDe(m, {Doc, TedCip, TedStr})) {
        // Here only the first character of CAMPO_LIVRE is used, as the transfer type; for boletos
        // the same column holds the 25-position free field.
        r.Campo(374, 374, B(Maiusculas(SemAcentos(Corta(campo(q, "CAMPO_LIVRE"), 1))), 1), "tipo de DOC/TED")
            .Campo(375, 380, QStringLiteral("000000"), "número do DOC/TED")
            .Campo(381, 382, Z(campo(q, "FINALIDADE_DOC"), 2), "finalidade")
            .Campo(383, 384, Z(campo(q, "TIPO_CONTA_TITULO_PAGAR"), 2), "tipo de conta")
            .Campo(385, 413, Brancos(29));
    } else if (m == BoletoTerceiros) {
        // Check digit and currency index go in without padding, which relies on the columns being
        // filled; validaLinha logs a row where either is blank.
        r.Campo(374, 398, B(Maiusculas(Corta(campo(q, "CAMPO_LIVRE"), 25)), 25), "campo livre")
            .Campo(399, 399, campo(q, "DIGITO_CODIGO_BARRA"), "dígito do código de barras")
            .Campo(400, 400, campo(q, "CODIGO_INDICE"), "código da moeda")
            .Campo(401, 413, Brancos(13));
    } else if (m == BoletoBradesco && banco != u"237") {
        // A boleto of another bank needs its barcode parts in the record.
        r.Campo(374, 398, B(Maiusculas(Corta(SemAcentos(campo(q, "CAMPO_LIVRE")), 25)), 25), "campo livre")
            .Campo(399, 399, B(campo(q, "DIGITO_CODIGO_BARRA"), 1), "dígito do código de barras")
            .Campo(400, 400, B(Corta(campo(q, "MOEDA"), 1), 1), "moeda")
            .Campo(401, 402, B(campo(q, "RECONHECIMENTO_DIVIDA"), 2), "reconhecimento da dívida")
            .Campo(403, 406, B(campo(q, "CODIGO_MOTIVO_ALEGACAO"), 4), "motivo da alegação")
            .Campo(407, 413, Brancos(7));
    } else if (m == BoletoBradesco) {
        // With bank 237 no barcode parts are written; the tracking code at 120-135 is still there.
        r.Campo(374, 413, Brancos(40));
    }
    // 414-500.
    r.Campo(414, 415, QStringLiteral("00"))
        .Campo(416, 450, B(SemAcentos(campo(q, "NUMERO_TITULO")).trimmed(), 35), "número do título")
        .Campo(451, 472, Brancos(22))
        .Campo(473, 477, campo(q, "ORIGEM") == u"L" ? QStringLiteral("00298") : QStringLiteral("00000"), "código de lançamento")
        .Campo(478, 478, Brancos(1))
        .Campo(479, 479, umaDe(m, {CreditoContaCorrente, CreditoTempoReal}) ? Z(campo(q, "TIPO_CONTA"), 1) : QStringLiteral("0"), "tipo de conta")
        .Campo(480, 486, Z(campo(*envio.Q_Parametro, "CONTA_COMPLEMENTAR"), 7), "conta complementar")
        .Campo(487, 494, Brancos(8))
        .Campo(Pagfor::NumeroRegistro, Contador(numeroRegistro, 6), "número do registro");
    return r.Texto();
}

// Must follow the last detail, because the total and QuantidadeDetalhes are complete only then.
QString RegistroTrailerPagfor(TSenhaPagamentoBanco& senha, int numeroRegistro)
{
    TRegistroRemessa r(QStringLiteral("trailer do arquivo Pag-For"), Pagfor::TamanhoRegistro);
    // The line count is written twice from separate counters: the running number at 2-7 and
    // details plus 2 at 495-500. With three details both give 5; a new kind of line would need
    // both adjusted.
    r.Campo(Pagfor::TipoRegistro, QStringLiteral("9"))
        .Campo(Pagfor::QuantidadeRegistros, Contador(numeroRegistro, 6), "quantidade de registros")
        .Campo(Pagfor::ValorTotal, Centavos(senha.ValorTotalGerado, 17), "total dos valores de pagamento")
        .Campo(25, 494, Brancos(470))
        .Campo(Pagfor::NumeroRegistro, Contador(QuantidadeDetalhes + 2, 6), "número do registro");
    return r.Texto();
}

// Uses the same Pagfor constants as the record builders, so moving one of those fields moves it
// for writing and checking alike.
TLeiauteArquivoRemessa LeiautePagfor()
{
    TLeiauteArquivoRemessa l;
    l.Nome = QStringLiteral("Pag-For 500");
    l.TipoRegistro = Pagfor::TipoRegistro;
    l.Tamanhos = {{QStringLiteral("0"), Pagfor::TamanhoRegistro}, {QStringLiteral("1"), Pagfor::TamanhoRegistro},
                  {QStringLiteral("9"), Pagfor::TamanhoRegistro}};
    l.TamanhoPadrao = Pagfor::TamanhoRegistro;
    l.TipoHeader = QStringLiteral("0");
    l.TipoTrailer = QStringLiteral("9");
    l.TiposDetalhe = {QStringLiteral("1")};
    l.NumeroRegistro = Pagfor::NumeroRegistro;
    // Both trailer fields count the whole file, header and trailer included, so no record type is
    // named for them.
    l.Contagens = {{Pagfor::QuantidadeRegistros, {}}, {Pagfor::NumeroRegistro, {}}};
    // Pairs the trailer total with the payment value of the type 1 records, the two sides
    // gravaRegistros keeps equal.
    l.Totais = {{Pagfor::ValorTotal, Pagfor::ValorPagamento, QStringLiteral("1")}};
    l.Header.Confere = true;
    l.Header.NumeroRegistro = Pagfor::NumeroRegistro;
    l.Header.Mensagem = QStringLiteral("Problemas com o Header do arquivo, tente gerá-lo novamente!");
    l.Trailer.Confere = true;
    l.Trailer.FaltaTrailer = true;
    l.Trailer.Linhas = Pagfor::NumeroRegistro;
    // Header and trailer are not titles: a file of 5 lines has 3.
    l.ContagemTitulos = TLeiauteArquivoRemessa::TContagemTitulos::LinhasMenosDois;
    return l;
}

TEscritorRemessa EscritorPagfor(TVersaoPagfor versao)
{
    TEscritorRemessa e;
    e.TagPrograma = kTag;
    // Has to follow the same version test as the payee choice in RegistroDetalhePagfor.
    e.UsaFavorecido = versao == TVersaoPagfor::Primeira;
    // The second version keeps the defaults of TEscritorRemessa for both settings.
    if (versao == TVersaoPagfor::Primeira) {
        e.MensagemCancelamento = QStringLiteral(
            "Atenção: Envio do arquivo cancelado! Devido as inconsistência o arquivo não foi gerado");
        e.CancelamentoEmMessageBox = true;
    }
    e.Familia = [](const TLinhaRemessa& l) { return FamiliaPagfor(l.Aparado("MODALIDADE_PAGAMENTO"_col)); };
    e.ValidaLinha = validaLinha;
    // The version is captured by value because the callback outlives this function's parameter.
    e.GravaRegistros = [versao](TEnvioPagamentoBanco& envio, TSenhaPagamentoBanco& senha) {
        gravaRegistros(envio, senha, versao);
    };
    return e;
}

void GeraPagamentoEletronicoBradesco(TEnvioPagamentoBanco** envio, TSenhaPagamentoBanco* senha)
{
    ExecutaRemessa(envio, senha, EscritorPagfor(TVersaoPagfor::Primeira));
}
