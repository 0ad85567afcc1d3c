#include "payments/remittance/U_GeraPagamentoEletronicoBradesco.h"

#include "host/forms/U_Enviar_Pagamento_Banco.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TQuery.h"
#include "shared/Rotinas.h"

namespace {

const QString kTag = QStringLiteral("/*PRG #7326*/");

QString campo(TQuery& q, const char* nome) { return q.FieldByName(QLatin1String(nome)).AsString(); }
Currency valor(TQuery& q, const char* nome) { return q.FieldByName(QLatin1String(nome)).AsCurrency(); }
bool vazio(const QString& s) { return s.trimmed().isEmpty(); }

bool umaDe(const QString& m, std::initializer_list<const char16_t*> lista)
{
    for (const char16_t* v : lista)
        if (m == QStringView(v))
            return true;
    return false;
}

// Positions 252-261 before the zero fill: the title number without its first "-" and first "/".
QString numeroNotaFiscal(const QString& numeroTitulo)
{
    QString s = numeroTitulo;
    const qsizetype hifen = s.indexOf(u'-');
    if (hifen >= 0)
        s.remove(hifen, 1);
    const qsizetype barra = s.indexOf(u'/');
    if (barra >= 0)
        s.remove(barra, 1);
    return RemoveAcentos(s.left(10));
}

bool numeroValido(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

void validaLinha(TF_Enviar_Pagamento_Banco& envio, TF_Enviar_Pagamento_Banco_Senha& senha)
{
    TQuery& q = *envio.Q_Arquivo;
    const double titulo = q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsFloat();
    const double fornecedor = q.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).AsFloat();
    auto log = [&](const QString& mensagem) { GravaLogRemessa(&senha, mensagem, titulo, fornecedor); };

    const QString m = campo(q, "MODALIDADE_PAGAMENTO").trimmed();
    const QString banco = campo(q, "CODIGO_BANCO_FORNECEDOR").trimmed();
    const bool boleto237 = m == u"31" && banco == u"237";
    const QString agencia = campo(q, "CODIGO_AGENCIA_FORNECEDOR");
    const QString digitoAgencia = campo(q, "DIGITO_AGENCIA_FORNECEDOR");
    const QString conta = campo(q, "CONTA_CORRENTE");
    const QString digitoConta = campo(q, "DIGITO_CONTA_CORRENTE");

    if (m.isEmpty())
        log(QStringLiteral("Modalidade de pagamento inválida ou não preenchida!"));
    else if (!ModalidadeAceitaPagfor(m))
        log(QStringLiteral("Modalidade de pagamento ") + m + QStringLiteral(" não tem registro no leiaute Pag-For!"));
    if (umaDe(m, {u"03", u"07", u"08", u"31"}) && banco.isEmpty())
        log(QStringLiteral("Código banco fornecedor incorreto!"));
    if (boleto237 && (vazio(agencia) || vazio(digitoAgencia) || vazio(conta) || vazio(digitoConta)))
        log(QStringLiteral("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!"));
    if (m == u"02" && (vazio(agencia) || vazio(digitoAgencia)))
        log(QStringLiteral("Verifique a Agencia e dígito da Agência!"));
    if (umaDe(m, {u"01", u"05"}) && (vazio(agencia) || vazio(digitoAgencia) || vazio(conta) || vazio(digitoConta)))
        log(QStringLiteral("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!"));
    if (umaDe(m, {u"03", u"07", u"08"}) && (vazio(agencia) || vazio(conta) || vazio(digitoConta)))
        log(QStringLiteral("Verifique a Agencia, Conta corrente e dígito da Conta_Corrente!"));
    if (boleto237 && vazio(campo(q, "CARTEIRA")))
        log(QStringLiteral("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!"));
    if (boleto237 && vazio(campo(q, "NOSSO_NUMERO")))
        log(QStringLiteral("O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!"));
    const QString tipoDocumento = campo(q, "TIPO_DOCUMENTO").trimmed();
    if (campo(q, "TIPO") == u"D" && m == u"01" && (tipoDocumento == u"01" || tipoDocumento == u"03")
        && !numeroValido(numeroNotaFiscal(campo(q, "NUMERO_TITULO"))))
        log(QStringLiteral("Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!"));
    if (m == u"31") {
        const QString referencia = banco == u"237" ? campo(q, "NOSSO_NUMERO") : campo(q, "CAMPO_LIVRE");
        if (referencia.trimmed().size() <= 4 || vazio(campo(q, "DIGITO_CODIGO_BARRA")) || vazio(campo(q, "CODIGO_INDICE")))
            log(QStringLiteral("A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!"));
        if (vazio(campo(q, "FATOR_VENCIMENTO")))
            log(QStringLiteral("O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!"));
    }
}

void gravaRegistros(TF_Enviar_Pagamento_Banco& envio, TF_Enviar_Pagamento_Banco_Senha& senha, TVersaoPagfor versao)
{
    const QDateTime agora = AgoraRemessa();
    TQuery& q = *envio.Q_Arquivo;
    ArquivoRemessa.WriteLine(RegistroHeaderPagfor(envio, senha, agora));
    int registro = 1;
    senha.ValorTotalGerado = Currency();
    QuantidadeDetalhes = 0;
    q.First();
    senha.ValorTotalPagamento = valor(q, "VALOR_TOTAL");
    for (; !q.Eof(); q.Next()) {
        ++registro;
        ArquivoRemessa.WriteLine(RegistroDetalhePagfor(envio, senha, versao, registro, agora.date()));
        senha.ValorTotalGerado += valor(q, "VALOR_BRUTO");
        QuantidadeDetalhes += 1;
    }
    ++registro;
    ArquivoRemessa.WriteLine(RegistroTrailerPagfor(senha, registro));
}

}  // namespace

bool ModalidadeAceitaPagfor(const QString& m)
{
    return umaDe(m, {u"01", u"02", u"03", u"05", u"07", u"08", u"30", u"31"});
}

TValoresItemPagfor CalculaValoresItemPagfor(TQuery& q, const QDate& dataPagamento, const QDate& hoje, bool regraModalidade31)
{
    TValoresItemPagfor v;
    if (campo(q, "TIPO") == u"T")
        return v;
    Currency despesas = valor(q, "DESPESAS");
    Currency juros;
    const Currency multa = valor(q, "MULTA");
    if (q.FieldByName(QStringLiteral("DIAS_ATRASO")).AsInteger() > 0) {
        if (despesas.IsZero()) {
            despesas = multa;
            juros = valor(q, "VALOR_MORA");
        } else if (multa > Currency()) {
            juros = multa;
        } else if (valor(q, "MORA_DIARIA") > Currency()) {
            juros = valor(q, "VALOR_MORA");
        }
    }
    Currency abatimento = valor(q, "ABATIMENTO");
    if (abatimento < Currency())
        abatimento = Currency();
    Currency desconto;
    const Currency descontoValor = valor(q, "DESCONTO");
    const Currency bruto = valor(q, "VALOR_BRUTO");
    const Currency fixo = campo(q, "TIPO_DESCONTO") != u"P" ? descontoValor : (descontoValor * bruto) / Currency(100);
    const QDate vencimentoOriginal = q.FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")).AsDate();
    const Currency descontoDiario = valor(q, "DESCONTO_DIARIO");
    Currency diario;
    if (vencimentoOriginal.isValid() && vencimentoOriginal >= dataPagamento && descontoDiario > Currency())
        diario = descontoDiario * hoje.daysTo(vencimentoOriginal);
    const QDate dataDesconto = q.FieldByName(QStringLiteral("DATA_DESCONTO1")).AsDate();
    const bool descontoEmDia = dataDesconto.isValid() && dataDesconto >= dataPagamento;
    if (abatimento.IsZero()) {
        if (descontoEmDia)
            abatimento = fixo;
        desconto = diario;
    } else {
        desconto = descontoEmDia && descontoValor > Currency() ? fixo : diario;
    }
    v.Deducoes = abatimento + desconto;
    v.Acrescimos = despesas + juros;
    if (regraModalidade31 && campo(q, "MODALIDADE_PAGAMENTO").trimmed() == u"31" && valor(q, "VALOR_DOCUMENTO").IsZero())
        v = TValoresItemPagfor();
    return v;
}

QString RegistroHeaderPagfor(TF_Enviar_Pagamento_Banco& envio, TF_Enviar_Pagamento_Banco_Senha& senha, const QDateTime& agora)
{
    TQuery& p = *envio.Q_Parametro;
    auto* s = &senha;
    QString r;
    r += u'0';
    r += CompletaZeros(s, campo(p, "IDENTIFICACAO_EMPRESA"), 8);
    r += u'2';
    r += CompletaZeros(s, FormataNumero14(campo(p, "CNPJ_EMPRESA")), 15);
    r += TextoSimples(s, campo(p, "RAZAO_SOCIAL_EMPRESA"), 40);
    r += QStringLiteral("20");
    r += u'1';
    r += CompletaZeros(s, envio.Q_Pagamento->FieldByName(QStringLiteral("NUMERO_PAGAMENTO")).AsString(), 5);
    r += QStringLiteral("00000");
    r += FormatDateTime(QStringLiteral("yyyymmdd"), agora);
    r += FormatDateTime(QStringLiteral("hhnnss"), agora);
    r += Espacos(13);
    r += u'0';
    r += Espacos(388);
    r += QStringLiteral("000001");
    return r;
}

QString RegistroDetalhePagfor(TF_Enviar_Pagamento_Banco& envio, TF_Enviar_Pagamento_Banco_Senha& senha,
                              TVersaoPagfor versao, int numeroRegistro, const QDate& hoje)
{
    TQuery& q = *envio.Q_Arquivo;
    auto* s = &senha;
    const QDate dataPagamento = envio.Q_Pagamento->FieldByName(QStringLiteral("DATA_PAGAMENTO")).AsDate();
    const TValoresItemPagfor valores = CalculaValoresItemPagfor(q, dataPagamento, hoje, true);
    const QString m = campo(q, "MODALIDADE_PAGAMENTO").trimmed();
    const QString banco = campo(q, "CODIGO_BANCO_FORNECEDOR").trimmed();
    const bool boleto237 = m == u"31" && banco == u"237";
    const bool transferencia = campo(q, "TIPO") == u"T";
    const bool favorecido = versao == TVersaoPagfor::Primeira && !q.FieldByName(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO")).IsNull();

    QString r;
    r += u'1';
    // 2-95: the payee.
    const QString tipoPessoa = favorecido ? campo(q, "TIPO_PESSOA_FAVORECIDO") : campo(q, "TIPO_PESSOA");
    r += tipoPessoa == u"F" ? u'1' : u'2';
    if (tipoPessoa == u"F")
        r += favorecido ? campo(q, "CPF_FAVORECIDO") : campo(q, "CPF_FORNECEDOR");
    else
        r += CompletaZeros(s, FormataNumero14(favorecido ? campo(q, "CNPJ_FAVORECIDO") : campo(q, "CGC_FORNECEDOR")), 15);
    r += TextoSimples(s, favorecido ? campo(q, "RAZAO_SOCIAL_FAVORECIDO") : campo(q, "RAZAO_SOCIAL_FORNECEDOR"), 30);
    if (favorecido) {
        r += Espacos(40);
        r += QStringLiteral("00000000");
    } else {
        r += TextoSimples(s, campo(q, "ENDERECO_FORNECEDOR"), 40);
        r += CompletaZeros(s, FormataNumero8(campo(q, "CEP_FORNECEDOR")), 8);
    }
    // 96-119: the payee's bank, agency and account.
    if (umaDe(m, {u"01", u"02", u"05"}))
        r += QStringLiteral("237");
    else if (umaDe(m, {u"03", u"07", u"08", u"30", u"31"}))
        r += CompletaZeros(s, banco, 3);
    const bool comAgencia = umaDe(m, {u"01", u"02", u"03", u"05", u"07", u"08"}) || boleto237;
    const bool comConta = umaDe(m, {u"01", u"03", u"05", u"07", u"08"}) || boleto237;
    r += comAgencia ? CompletaZeros(s, campo(q, "CODIGO_AGENCIA_FORNECEDOR"), 5) : QStringLiteral("00000");
    if (comAgencia)
        r += m == u"02" ? CompletaZeros(s, campo(q, "DIGITO_AGENCIA_FORNECEDOR"), 1)
                        : CompletaBrancos(s, campo(q, "DIGITO_AGENCIA_FORNECEDOR"), 1);
    else
        r += u' ';
    r += comConta ? CompletaZeros(s, campo(q, "CONTA_CORRENTE"), 13) : QString(13, u'0');
    r += comConta ? (campo(q, "DIGITO_CONTA_CORRENTE").trimmed() + QStringLiteral("  ")).left(2) : Espacos(2);
    // 120-165: item reference, boleto portfolio and number.
    r += CompletaBrancos(s, m == u"30" ? campo(q, "CODIGO_RASTREAMENTO").trimmed()
                                       : (campo(q, "TIPO") + campo(q, "SEQUENCIAL_ITEM_PAGAMENTO")).trimmed(), 16);
    r += boleto237 ? CompletaZeros(s, campo(q, "CARTEIRA"), 3) : QStringLiteral("000");
    r += boleto237 ? CompletaZeros(s, campo(q, "NOSSO_NUMERO"), 12) : QString(12, u'0');
    r += Espacos(15);
    // 166-194: dates and due-date factor.
    r += CompletaZeros(s, campo(q, "DATA_VENCIMENTO"), 8);
    r += CompletaZeros(s, campo(q, "DATA_EMISSAO"), 8);
    if (q.FieldByName(QStringLiteral("DATA_DESCONTO")).IsNull())
        r += valores.Deducoes > Currency() ? CompletaZeros(s, campo(q, "DATA_VENCIMENTO"), 8) : QStringLiteral("00000000");
    else
        r += CompletaZeros(s, campo(q, "DATA_DESCONTO"), 8);
    r += u'0';
    r += m == u"31" ? CompletaZeros(s, campo(q, "FATOR_VENCIMENTO"), 4) : QStringLiteral("0000");
    // 195-249: document value, amount to pay, deductions, additions.
    if (transferencia)
        r += QString(10, u'0');
    else if (m == u"31")
        r += ValorCentavos(s, valor(q, "VALOR_DOCUMENTO"), 10);
    else
        r += ValorCentavos(s, valor(q, "VALOR_BRUTO") - valores.Acrescimos + valores.Deducoes, 10);
    r += ValorCentavos(s, valor(q, "VALOR_BRUTO"), 15);
    const bool comDeducoes = valores.Deducoes > Currency();
    r += comDeducoes ? ValorCentavos(s, valores.Deducoes, 15) : QString(15, u'0');
    r += valores.Acrescimos > Currency() && !comDeducoes ? ValorCentavos(s, valores.Acrescimos, 15) : QString(15, u'0');
    // 250-295.
    const QString tipoDocumento = campo(q, "TIPO_DOCUMENTO");
    if (transferencia)
        r += QStringLiteral("01");
    else if (m != u"01")
        r += QStringLiteral("04");
    else
        r += CompletaZeros(s, tipoDocumento, 2);
    if (!transferencia && m == u"01" && (tipoDocumento.trimmed() == u"01" || tipoDocumento.trimmed() == u"03"))
        r += CompletaZeros(s, numeroNotaFiscal(campo(q, "NUMERO_TITULO")), 10);
    else
        r += QString(10, u'0');
    r += Espacos(2);
    r += CompletaZeros(s, m, 2);
    r += CompletaZeros(s, envio.Q_Pagamento->FieldByName(QStringLiteral("DATA_PAGAMENTO_ARQUIVO")).AsString(), 8);
    r += Espacos(3);
    r += QStringLiteral("01");
    r += Espacos(10);
    r += m == u"30" ? u'5' : u'0';
    r += QStringLiteral("00");
    r += CompletaBrancos(s, campo(q, "HORA_CONSULTA_SALDO"), 4);
    r += Espacos(78);
    // 374-413 by modality.
    if (umaDe(m, {u"01", u"05"})) {
        r += Espacos(40);
    } else if (m == u"02") {
        r += CompletaBrancos(s, UpperCase(RemoveAcentos(campo(q, "INSTRUCAO")).left(40)), 40);
    } else if (umaDe(m, {u"03", u"07", u"08"})) {
        r += CompletaBrancos(s, UpperCase(RemoveAcentos(campo(q, "CAMPO_LIVRE").left(1))), 1);
        r += QStringLiteral("000000");
        r += CompletaZeros(s, campo(q, "FINALIDADE_DOC"), 2);
        r += CompletaZeros(s, campo(q, "TIPO_CONTA_TITULO_PAGAR"), 2);
        r += Espacos(29);
    } else if (m == u"31") {
        r += CompletaBrancos(s, UpperCase(campo(q, "CAMPO_LIVRE").left(25)), 25);
        r += campo(q, "DIGITO_CODIGO_BARRA").left(1);
        r += campo(q, "CODIGO_INDICE").left(1);
        r += Espacos(13);
    } else if (m == u"30" && banco != u"237") {
        r += CompletaBrancos(s, UpperCase(RemoveAcentos(campo(q, "CAMPO_LIVRE")).left(25)), 25);
        r += CompletaBrancos(s, campo(q, "DIGITO_CODIGO_BARRA").left(1), 1);
        r += CompletaBrancos(s, campo(q, "MOEDA").left(1), 1);
        r += CompletaBrancos(s, campo(q, "RECONHECIMENTO_DIVIDA"), 2);
        r += CompletaBrancos(s, campo(q, "CODIGO_MOTIVO_ALEGACAO"), 4);
        r += Espacos(7);
    } else if (m == u"30") {
        r += Espacos(40);
    }
    // 414-500.
    r += QStringLiteral("00");
    r += CompletaBrancos(s, RemoveAcentos(campo(q, "NUMERO_TITULO")).trimmed(), 35);
    r += Espacos(22);
    r += campo(q, "ORIGEM") == u"L" ? QStringLiteral("00298") : QStringLiteral("00000");
    r += u' ';
    r += umaDe(m, {u"01", u"05"}) ? CompletaZeros(s, campo(q, "TIPO_CONTA"), 1) : QStringLiteral("0");
    r += CompletaZeros(s, campo(*envio.Q_Parametro, "CONTA_COMPLEMENTAR"), 7);
    r += Espacos(8);
    r += CompletaZeros(s, QString::number(numeroRegistro), 6);
    return r;
}

QString RegistroTrailerPagfor(TF_Enviar_Pagamento_Banco_Senha& senha, int numeroRegistro)
{
    auto* s = &senha;
    QString r;
    r += u'9';
    r += CompletaZeros(s, QString::number(numeroRegistro), 6);
    r += ValorCentavos(s, senha.ValorTotalGerado, 17);
    r += Espacos(470);
    r += CompletaZeros(s, QString::number(qint64(QuantidadeDetalhes) + 2), 6);
    return r;
}

TEscritorRemessa EscritorPagfor(TVersaoPagfor versao)
{
    TEscritorRemessa e;
    e.TagPrograma = kTag;
    if (versao == TVersaoPagfor::Primeira) {
        e.MensagemCancelamento = QStringLiteral(
            "Atenção: Envio do arquivo cancelado! Devido as inconsistência o arquivo não foi gerado");
        e.CancelamentoEmMessageBox = true;
    }
    e.ValidaLinha = validaLinha;
    e.GravaRegistros = [versao](TF_Enviar_Pagamento_Banco& envio, TF_Enviar_Pagamento_Banco_Senha& senha) {
        gravaRegistros(envio, senha, versao);
    };
    return e;
}

void GeraPagamentoEletronicoBradesco(TF_Enviar_Pagamento_Banco** envio, TF_Enviar_Pagamento_Banco_Senha* senha)
{
    ExecutaRemessa(envio, senha, EscritorPagfor(TVersaoPagfor::Primeira));
}
