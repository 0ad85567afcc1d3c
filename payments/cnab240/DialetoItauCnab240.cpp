#include "payments/cnab240/DialetoItauCnab240.h"

#include "payments/cnab240/LinhaCnab240.h"
#include "payments/cnab240/RegrasCnab240.h"
#include "payments/cnab240/SegmentosCnab240.h"
#include "platform/core/Exception.h"
#include "shared/Rotinas.h"

using namespace Cnab240;

namespace {

const QStringList kCreditos = {"01", "02", "03", "05", "06", "07", "10", "41", "43", "60"};
const QStringList kBoletos = {"30", "31"};
const QStringList kContas = {"13", "19", "28"};
const QStringList kTributos = {"16", "17", "18", "22", "25", "27"};

void Empresa(TRegistroCnab240& r, const TLinhaCnab240& p)
{
    r.Campo(18, 18, Contador(p.Inteiro("TIPO_INSCRICAO_EMPRESA"), 1), "tipo de inscrição da empresa")
        .Campo(19, 32, Z(Corta(Digitos(p.Texto("CNPJ_EMPRESA")), 14), 14), "CNPJ da empresa")
        .Campo(33, 52, Brancos(20))
        .Campo(53, 57, Z(Corta(p.Texto("CODIGO_AGENCIA"), 5), 5), "agência")
        .Campo(58, 58, Brancos(1))
        .Campo(59, 70, Z(Corta(p.Texto("NUMERO_CONTA"), 12), 12), "conta")
        .Campo(71, 71, Brancos(1))
        .Campo(72, 72, Z(Maiusculas(Corta(p.Texto("DIGITO_CONTA"), 1)), 1), "dígito da conta")
        .Campo(73, 102, Nome(p.Texto("RAZAO_SOCIAL_EMPRESA"), 30), "nome da empresa");
}

QString SeuNumeroItau(const TLinhaCnab240& l) { return B(l.Texto("SEQUENCIAL_ITEM_PAGAMENTO").trimmed(), 20); }

}  // namespace

QString TDialetoItauCnab240::FormaTributo(const QString& m)
{
    if (m == "17")
        return QStringLiteral("N1");
    if (m == "16")
        return QStringLiteral("N2");
    if (m == "18")
        return QStringLiteral("N3");
    if (m == "22")
        return QStringLiteral("N5");
    if (m == "25" || m == "27")
        return QStringLiteral("N_IPVA_DPVAT");
    return QString();
}

QString TDialetoItauCnab240::HeaderArquivo(const TContextoCnab240& ctx) const
{
    TRegistroCnab240 r(QStringLiteral("header do arquivo"));
    r.Campo(1, 3, CodigoBanco()).Campo(4, 7, QStringLiteral("0000")).Campo(8, 8, QStringLiteral("0")).Campo(9, 14, Brancos(6))
        .Campo(15, 17, QStringLiteral("080"), "versão do leiaute");
    Empresa(r, *ctx.Parametro);
    r.Campo(103, 132, B(QStringLiteral("BANCO ITAU SA"), 30), "nome do banco")
        .Campo(133, 142, Brancos(10))
        .Campo(143, 143, QStringLiteral("1"), "remessa")
        .Campo(144, 151, Data(ctx.Agora.date()), "data de geração")
        .Campo(152, 157, Hora(ctx.Agora), "hora de geração")
        .Campo(158, 166, Zeros(9))
        .Campo(167, 171, Zeros(5), "densidade")
        .Campo(172, 240, Brancos(69));
    return r.Texto();
}

QString TDialetoItauCnab240::HeaderLote(const TContextoCnab240& ctx, const TLoteCnab240& lote) const
{
    const TLinhaCnab240& p = *ctx.Parametro;
    TRegistroCnab240 r(QStringLiteral("header do lote %1").arg(lote.NumeroLote));
    r.Campo(1, 3, CodigoBanco())
        .Campo(4, 7, Contador(lote.NumeroLote, 4), "lote")
        .Campo(8, 8, QStringLiteral("1"))
        .Campo(9, 9, QStringLiteral("C"), "operação")
        .Campo(10, 11, Z(lote.Finalidade, 2), "tipo de serviço")
        .Campo(12, 13, Z(lote.Modalidade, 2), "forma de lançamento")
        .Campo(14, 16, QStringLiteral("040"), "versão do leiaute do lote")
        .Campo(17, 17, Brancos(1));
    Empresa(r, p);
    r.Campo(103, 142, Brancos(40), "finalidade do lote")
        .Campo(143, 172, Nome(p.Texto("ENDERECO"), 30), "endereço")
        .Campo(173, 177, Zeros(5), "número")
        .Campo(178, 192, Brancos(15), "complemento")
        .Campo(193, 212, Nome(p.Texto("CIDADE"), 20), "cidade")
        .Campo(213, 217, Z(p.Texto("CEP"), 5), "CEP")
        .Campo(218, 220, Z(p.Texto("COMPLEMENTO_CEP"), 3), "complemento do CEP")
        .Campo(221, 222, Nome(p.Texto("UF"), 2), "UF")
        .Campo(223, 240, Brancos(18));
    return r.Texto();
}

QString TDialetoItauCnab240::TrailerLote(const TContextoCnab240&, const TLoteCnab240& lote, const TTotaisLote& t) const
{
    TRegistroCnab240 r(QStringLiteral("trailer do lote %1").arg(lote.NumeroLote));
    r.Campo(1, 3, CodigoBanco())
        .Campo(4, 7, Contador(lote.NumeroLote, 4), "lote")
        .Campo(8, 8, QStringLiteral("5"))
        .Campo(9, 17, Brancos(9))
        .Campo(18, 23, Contador(t.Registros, 6), "quantidade de registros do lote");
    // The form follows the batch's modality, so a batch without rows gets its own form too.
    const QString forma = FormaTributo(lote.Modalidade);
    if (!forma.isEmpty()) {
        QString segundo = Zeros(14);
        if (forma == "N_IPVA_DPVAT")
            segundo = Centavos(t.DeducoesIpva, 14);
        else if (forma == "N1")
            segundo = Centavos(t.Total, 14);
        r.Campo(24, 37, Centavos(t.Total, 14), "valor principal")
            .Campo(38, 51, segundo, "outras entidades ou descontos")
            .Campo(52, 65, Centavos(t.Acrescimos, 14), "acréscimos")
            .Campo(66, 79, Centavos(t.Total, 14), "valor arrecadado")
            .Campo(80, 230, Brancos(151));
    } else if (kContas.contains(lote.Modalidade)) {
        r.Campo(24, 41, Centavos(t.Total, 18), "valor pago").Campo(42, 56, Centavos(t.Total, 15), "valor pago").Campo(57, 230, Brancos(174));
    } else {
        r.Campo(24, 41, Centavos(t.Total, 18), "somatória dos valores").Campo(42, 59, Zeros(18)).Campo(60, 230, Brancos(171));
    }
    r.Campo(231, 240, Brancos(10), "ocorrências");
    return r.Texto();
}

QString TDialetoItauCnab240::TrailerArquivo(const TContextoCnab240&, int quantidadeLotes, int quantidadeRegistros) const
{
    TRegistroCnab240 r(QStringLiteral("trailer do arquivo"));
    r.Campo(1, 3, CodigoBanco())
        .Campo(4, 7, QStringLiteral("9999"))
        .Campo(8, 8, QStringLiteral("9"))
        .Campo(9, 17, Brancos(9))
        .Campo(18, 23, Contador(quantidadeLotes, 6), "quantidade de lotes")
        .Campo(24, 29, Contador(quantidadeRegistros, 6), "quantidade de registros")
        .Campo(30, 240, Brancos(211));
    return r.Texto();
}

QStringList TDialetoItauCnab240::FiltroArquivo(const TLoteCnab240&) const
{
    return {QStringLiteral("WHERE V.FINALIDADE_DOC = :FINALIDADE_DOC"), QStringLiteral("  AND V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO ")};
}

bool TDialetoItauCnab240::ModalidadeAceita(const QString& m) const
{
    return kCreditos.contains(m) || m == "45" || m == "47" || kBoletos.contains(m) || kContas.contains(m) || kTributos.contains(m);
}

TValoresLinha TDialetoItauCnab240::Valores(const TContextoCnab240& ctx, const TLinhaCnab240& l) const
{
    TValoresLinha v;
    v.Valor = l.Valor("VALOR_BRUTO");
    const QString m = l.Aparado("MODALIDADE_PAGAMENTO");
    // Credits and PIX transfers carry no additions or deductions in their records.
    if (l.Texto("TIPO") != QLatin1String("D") || kCreditos.contains(m) || m == "45")
        return v;
    Currency despesas, atraso, abatimento, desconto;
    if (!l.Valor("DESPESAS").IsZero())
        despesas = l.Valor("DESPESAS");
    if (l.Inteiro("DIAS_ATRASO") > 0) {
        if (!despesas.IsZero()) {
            if (l.Valor("MULTA") > Currency())
                atraso = l.Valor("MULTA");
            else if (l.Valor("MORA_DIARIA") > Currency())
                atraso = l.Valor("VALOR_MORA");
        } else {
            despesas = l.Valor("MULTA");
            atraso = l.Valor("VALOR_MORA");
        }
    }
    if (l.Valor("ABATIMENTO") > Currency())
        abatimento = l.Valor("ABATIMENTO");
    const QDate dataDesconto = l.Data("DATA_DESCONTO1");
    const QDate vencimento = l.Data("DATA_VENCIMENTO_ORIGINAL");
    const bool descontoValido = dataDesconto.isValid() && dataDesconto >= ctx.DataPagamento;
    const bool vencimentoValido = vencimento.isValid() && vencimento >= ctx.DataPagamento;
    const Currency diario = l.Valor("DESCONTO_DIARIO");
    if (!abatimento.IsZero()) {
        if (descontoValido && l.Valor("DESCONTO") > Currency())
            desconto = DescontoDoTitulo(l);
        else if (vencimentoValido && diario > Currency())
            desconto = diario * ctx.Hoje.daysTo(vencimento);
    } else {
        if (descontoValido)
            abatimento = DescontoDoTitulo(l);
        if (vencimentoValido && diario > Currency() && ctx.Hoje < vencimento)
            desconto = diario * ctx.Hoje.daysTo(vencimento);
    }
    v.Acrescimos = despesas + atraso;
    v.Deducoes = abatimento + desconto;
    return v;
}

void TDialetoItauCnab240::GravaDetalhes(const TContextoCnab240& ctx, const TLoteCnab240& lote, const TLinhaCnab240& linha,
                                        const TValoresLinha& valores, TSaidaDetalhes& saida) const
{
    auto detalhe = [&]() { return TDetalheCnab240{ctx, lote, linha, valores, saida.Sequencia()}; };
    const QString& m = lote.Modalidade;
    if (kCreditos.contains(m) || m == "45") {
        saida.Grava(SegmentoA(*this, detalhe()));
        saida.Grava(SegmentoB(*this, detalhe()));
    } else if (m == "47") {
        saida.Grava(SegmentoA(*this, detalhe()));
        saida.Grava(SegmentoB(*this, detalhe()));
        saida.Grava(SegmentoJ(*this, detalhe(), true));
        saida.Grava(SegmentoJ52(*this, detalhe(), true));
    } else if (kBoletos.contains(m)) {
        saida.Grava(SegmentoJ(*this, detalhe(), false));
        saida.Grava(SegmentoJ52(*this, detalhe(), false));
        saida.Grava(SegmentoB(*this, detalhe()));
    } else if (kContas.contains(m)) {
        saida.Grava(SegmentoO(*this, detalhe(), CorpoO(detalhe())));
    } else if (kTributos.contains(m)) {
        saida.Grava(SegmentoN(*this, detalhe(), CorpoN(detalhe())));
        saida.Totais().Acrescimos += valores.Acrescimos;
        if (m == "25")
            saida.Totais().DeducoesIpva += valores.Deducoes;
        saida.Grava(SegmentoBTributo(detalhe()));
    }
}

QStringList TDialetoItauCnab240::Inconsistencias(const TContextoCnab240&, const TLinhaCnab240& l) const
{
    QStringList e;
    const QString m = l.Aparado("MODALIDADE_PAGAMENTO");
    if (l.Texto("TIPO") == "D" && m.isEmpty())
        e << QStringLiteral("Modalidade/Lançamento de pagamento inválida ou não preenchida!");
    // A row without a service type would fall outside every batch: refused for every kind of row.
    if (l.Aparado("FINALIDADE_DOC").isEmpty())
        e << QStringLiteral("\"Tipo de Serviço\" inválido ou não preenchido!");
    if (l.Texto("TIPO") == "D" && kContas.contains(m) && l.Aparado("LINHA_DIGITAVEL_BOLETO").isEmpty())
        e << QStringLiteral("\"Pagamento\" obriga que seja informado a linha digitável do boleto!");
    if (m.isEmpty())
        e << QStringLiteral("Modalidade de pagamento inválida ou não preenchida!");
    // What the layout cannot carry is refused here, before any file is written.
    if (m == "45") {
        e << LimiteCampo(l, "CHAVE_PIX", 100, QStringLiteral("a chave PIX"), NomeLeiaute());
        e << LimiteCampo(l, "TIPO_CHAVE", 3, QStringLiteral("o tipo da chave PIX"), NomeLeiaute());
    }
    if (l.Aparado("CODIGO_BANCO_FORNECEDOR").toInt() == 341 && (kCreditos.contains(m) || m == "47") && m != "02" && m != "10")
        e << LimiteCampo(l, "CONTA_CORRENTE", 5, QStringLiteral("a conta de um favorecido do Itaú"), NomeLeiaute());
    if (m == "45" || m == "47")
        e << LimiteCampo(l, "CODIGO_ISPB", 8, QStringLiteral("o código ISPB do banco do favorecido"), NomeLeiaute());
    if (m == "47") {
        e << LimiteCampo(l, "PIX_QRCODE", 77, QStringLiteral("o QR Code PIX"), NomeLeiaute());
        e << LimiteCampo(l, "CHAVE_PIX", 32, QStringLiteral("a chave PIX de um pagamento por QR Code"), NomeLeiaute());
    }
    if (m == "18" && l.Valor("VALOR_RECEITA_BRUTA_ACUMULADA") <= Currency())
        e << QStringLiteral("DARF Simples sem receita bruta acumulada: o percentual sobre a receita não pode ser calculado!");
    e.removeAll(QString());
    return e;
}

QString TDialetoItauCnab240::SeuNumero(const TDetalheCnab240& d) const { return SeuNumeroItau(d.Linha); }

QString TDialetoItauCnab240::FavorecidoA(const TDetalheCnab240& d) const
{
    const TLinhaCnab240& l = d.Linha;
    const QString& m = d.Lote.Modalidade;
    if (m == "45")
        return QStringLiteral("009") + Brancos(23);
    const QString digito = l.Aparado("DIGITO_CONTA_CORRENTE");
    const QString banco = Z(l.Texto("CODIGO_BANCO_FORNECEDOR"), 3);
    if (l.Aparado("CODIGO_BANCO_FORNECEDOR").toInt() != 341) {
        const QString dv = digito.size() < 2 ? QStringLiteral(" ") + B(digito.left(1), 1) : digito.mid(0, 1) + digito.mid(1, 1);
        return QStringLiteral("000") + banco + Z(Corta(l.Texto("CODIGO_AGENCIA_FORNECEDOR"), 5), 5) + Brancos(1)
             + Z(Corta(l.Texto("CONTA_CORRENTE"), 12), 12) + dv;
    }
    QString r = QStringLiteral("000") + banco + QStringLiteral("0") + Z(Corta(l.Texto("CODIGO_AGENCIA_FORNECEDOR"), 4), 4)
              + Brancos(1) + Zeros(7);
    if (m == "02" || m == "10")
        return r + QStringLiteral("00000 0");
    return r + Z(l.Texto("CONTA_CORRENTE"), 5) + Brancos(1) + B(Corta(digito, 1), 1);
}

QDate TDialetoItauCnab240::DataPagamentoA(const TDetalheCnab240& d) const { return d.Linha.Data("DATA_PAGAMENTO_SEM_FORMATO"); }

QString TDialetoItauCnab240::IspbA(const TDetalheCnab240& d) const
{
    const QString& m = d.Lote.Modalidade;
    if (m == "45" || m == "47")
        return Z(d.Linha.Texto("CODIGO_ISPB"), 8) + QStringLiteral("04") + Zeros(5);
    return Zeros(15);
}

QString TDialetoItauCnab240::ComplementoA(const TDetalheCnab240& d) const
{
    return Brancos(20) + Zeros(6) + Z(Corta(Digitos(d.Linha.Texto("CNPJ_FAVORECIDO")), 14), 14) + Brancos(12);
}

QString TDialetoItauCnab240::TipoChaveB(const TDetalheCnab240& d) const
{
    return d.Lote.Modalidade == "45" ? B(d.Linha.Texto("TIPO_CHAVE"), 3) : Brancos(3);
}

QString TDialetoItauCnab240::EnderecoB(const TDetalheCnab240& d) const { return Nome(d.Linha.Texto("ENDERECO_FORNECEDOR"), 30); }
bool TDialetoItauCnab240::InformacaoPixB(const TDetalheCnab240&) const { return false; }

QString TDialetoItauCnab240::FinalB(const TDetalheCnab240& d) const
{
    if (d.Lote.Modalidade == "45")
        return B(Maiusculas(d.Linha.Texto("CHAVE_PIX")), 100) + Brancos(13);
    return Nome(d.Linha.Texto("EMAIL_FORNECEDOR"), 100) + Brancos(13);
}

QString TDialetoItauCnab240::CodigoBarrasJ(const TDetalheCnab240& d) const
{
    const TLinhaCnab240& l = d.Linha;
    return Z(l.Texto("CODIGO_BANCO_FORNECEDOR"), 3) + QStringLiteral("9") + Z(Corta(l.Texto("DIGITO_CODIGO_BARRA"), 1), 1)
         + Z(l.Texto("FATOR_VENCIMENTO"), 4) + Centavos(l.Valor("VALOR_DOCUMENTO"), 10)
         + B(Maiusculas(SemAcentos(l.Texto("CAMPO_LIVRE"))), 25);
}

QDate TDialetoItauCnab240::VencimentoJ(const TDetalheCnab240& d) const { return d.Linha.Data("DATA_VENCIMENTO_SEM_FORMATO"); }
// A PIX by QR code pays the QR code's amount: its J shows that amount as the nominal value too,
// while the title's deductions still go to 115-129.
Currency TDialetoItauCnab240::NominalJ(const TDetalheCnab240& d, bool pix) const
{
    return pix ? d.Valores.Valor : d.Valores.Nominal();
}

Currency TDialetoItauCnab240::AcrescimosJ(const TDetalheCnab240& d) const { return d.Linha.Valor("VALOR_MORA") + d.Linha.Valor("MULTA"); }
QString TDialetoItauCnab240::FinalJ(const TDetalheCnab240&) const { return Brancos(28); }
QString TDialetoItauCnab240::ControleJ52(const TDetalheCnab240&, bool) const { return QStringLiteral("000"); }

QString TDialetoItauCnab240::PixJ52(const TDetalheCnab240& d) const
{
    return B(d.Linha.Texto("PIX_QRCODE"), 77) + B(d.Linha.Texto("CHAVE_PIX"), 32);
}

QString TDialetoItauCnab240::CorpoO(const TDetalheCnab240& d) const
{
    const TLinhaCnab240& l = d.Linha;
    return B(Corta(l.Texto("LINHA_DIGITAVEL_BOLETO"), 48), 48) + B(Corta(l.Texto("NOME_CONTRIBUINTE"), 30), 30)
         + Data(l.Data("DATA_VENCIMENTO_SEM_FORMATO")) + QStringLiteral("REA") + Centavos(d.Valores.Nominal(), 15)
         + Centavos(d.Valores.Valor, 15) + Data(d.Contexto.DataPagamento) + Zeros(15) + Brancos(15) + SeuNumeroItau(l)
         + Brancos(36);
}

QString TDialetoItauCnab240::CorpoN(const TDetalheCnab240& d) const
{
    const TLinhaCnab240& l = d.Linha;
    const QString& m = d.Lote.Modalidade;
    // The principal is the nominal value; the amount collected is the value the bank moves.
    const Currency principal = d.Valores.Nominal();
    const Currency pago = d.Valores.Valor;
    const QDate pagamento = d.Contexto.DataPagamento;
    const QString id = Z(Corta(Digitos(l.Texto("ID_CONTRIBUINTE")), 14), 14);
    const QString receita = B(Corta(l.Texto("CODIGO_RECEITA_TRIBUTO"), 4), 4) + Z(Corta(l.Texto("TIPO_CONTRIBUINTE"), 1), 1) + id;
    const QString nome = Nome(l.Texto("NOME_CONTRIBUINTE"), 30);
    const QString vencimento = Data(l.Data("DATA_VENCIMENTO_SEM_FORMATO"));
    auto numero = [&](const char* coluna, int n) { return Z(Corta(SemAcentos(Digitos(l.Texto(coluna))), n), n); };
    QString forma;
    if (m == "17")
        forma = QStringLiteral("01") + Z(Corta(l.Texto("CODIGO_PARAMETRO_PAG_INSS"), 4), 4) + Z(Corta(l.Texto("EXERCICIO"), 6), 6) + id
              + Centavos(principal, 14) + Centavos(d.Valores.Acrescimos, 14) + Zeros(14) + Centavos(pago, 14) + Data(pagamento)
              + Brancos(58) + nome;
    else if (m == "16")
        forma = QStringLiteral("02") + receita + Z(Corta(l.Texto("EXERCICIO"), 8), 8) + Z(Corta(l.Texto("NUMERO_REFERENCIA_TRIBUTO"), 17), 17)
              + Centavos(principal, 14) + Zeros(14) + Centavos(d.Valores.Acrescimos, 14) + Centavos(pago, 14) + vencimento
              + Data(pagamento) + Brancos(30) + nome;
    else if (m == "18")
        forma = QStringLiteral("03") + receita + Z(Corta(l.Texto("EXERCICIO"), 8), 8) + Centavos(l.Valor("VALOR_RECEITA_BRUTA_ACUMULADA"), 9)
              + Z(QString::number(PercentualReceita(principal, l.Valor("VALOR_RECEITA_BRUTA_ACUMULADA"))), 4) + Brancos(4)
              + Centavos(principal, 14) + Centavos(l.Valor("MULTA"), 14) + Centavos(l.Valor("VALOR_MORA"), 14) + Centavos(pago, 14)
              + vencimento + Data(pagamento) + Brancos(30) + nome;
    else if (m == "22")
        forma = QStringLiteral("05") + receita + numero("INSCRICAO_ESTADUAL_TRIBUTO", 12) + numero("CODIGO_DIVIDA_ATIVA", 13)
              + Z(Corta(l.Texto("EXERCICIO"), 6), 6) + numero("NUMERO_PARCELA_NOTIFICACAO", 13) + Centavos(principal, 14)
              + Centavos(l.Valor("VALOR_MORA"), 14) + Centavos(l.Valor("MULTA"), 14) + Centavos(pago, 14) + vencimento
              + Data(pagamento) + Brancos(11) + nome;
    else if (m == "25" || m == "27")
        forma = (m == "25" ? QStringLiteral("07") : QStringLiteral("08")) + Brancos(4) + Z(Corta(l.Texto("TIPO_CONTRIBUINTE"), 1), 1) + id
              + Z(Corta(l.Texto("EXERCICIO"), 4), 4) + numero("RENAVAM", 9) + B(Corta(l.Texto("UNIDADE_FEDERATIVA"), 2), 2)
              + numero("CODIGO_MUNICIPIO", 5) + numero("PLACA", 7) + B(Corta(l.Texto("NUMERO_PARCELA_NOTIFICACAO"), 1), 1)
              + Centavos(principal, 14) + Centavos(d.Valores.Deducoes, 14) + Centavos(pago, 14) + vencimento + Data(pagamento)
              + Brancos(41) + nome;
    else
        throw Exception(QStringLiteral("A modalidade \"%1\" não é um tributo do leiaute Itaú CNAB 240.").arg(m));
    return forma + SeuNumeroItau(l) + Brancos(15);
}

QString TDialetoItauCnab240::SegmentoBTributo(const TDetalheCnab240& d) const
{
    const TLinhaCnab240& l = d.Linha;
    TRegistroCnab240 r = IniciaDetalhe(*this, d, u'B', QStringLiteral("B"));
    r.Campo(15, 32, Brancos(18))
        .Campo(33, 62, Nome(l.Texto("ENDERECO_FORNECEDOR"), 30), "endereço")
        .Campo(63, 82, Brancos(20), "número e complemento")
        .Campo(83, 127, EnderecoFornecedorB(l), "bairro, cidade, CEP e UF");
    if (d.Lote.Modalidade == "22")
        r.Campo(128, 138, B(Maiusculas(Corta(SemAcentos(Digitos(l.Texto("FONE_FORNECEDOR"))), 11)), 11), "telefone")
            .Campo(139, 152, Centavos(d.Valores.Acrescimos, 14), "acréscimos")
            .Campo(153, 166, Centavos(l.Valor("VALOR_HONORARIO"), 14), "honorários");
    else
        r.Campo(128, 166, Brancos(39));
    r.Campo(167, 240, Brancos(74));
    return r.Texto();
}

bool TDialetoItauCnab240::CampoValorDetalhe(const QString& registro, const QString& modalidade, int& posicao, int& tamanho) const
{
    if (Cnab240::CampoValorPadrao(registro, posicao, tamanho))
        return true;
    const QChar segmento = (registro.size() > 13 ? registro.at(13) : QChar());
    if (segmento == u'O') {
        posicao = 122, tamanho = 15;
        return true;
    }
    if (segmento == u'N') {
        const QString forma = FormaTributo(modalidade);
        tamanho = 14;
        if (forma == "N1")
            posicao = 86;
        else if (forma == "N2" || forma == "N3")
            posicao = 106;
        else if (forma == "N5")
            posicao = 125;
        else
            posicao = 95;
        return true;
    }
    return false;
}

void TDialetoItauCnab240::CampoTotalLote(const QString& modalidade, int& posicao, int& tamanho) const
{
    posicao = 24;
    tamanho = FormaTributo(modalidade).isEmpty() ? 18 : 14;
}
