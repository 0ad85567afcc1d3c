#include "payments/cnab240/DialetoBradescoCnab240.h"

#include "boleto/engine/BolRotinas.h"
#include "payments/cnab240/LinhaCnab240.h"
#include "payments/cnab240/RegrasCnab240.h"
#include "payments/cnab240/SegmentosCnab240.h"
#include "platform/core/Exception.h"
#include "platform/core/SysUtils.h"
#include "shared/Rotinas.h"
#include "shared/U_KORVU.h"

using namespace Cnab240;

namespace {

const QStringList kCreditos = {"01", "02", "03", "41", "43", "44"};
const QStringList kPix = {"45", "47"};
const QStringList kBoletos = {"30", "31"};
const QStringList kTributos = {"16", "17", "18", "21", "22", "23", "24"};
const QStringList kTed = {"41", "43", "44"};

bool Pix(const QString& modalidade) { return kPix.contains(modalidade); }

QString DigitoConta(const QString& digito, int indice)
{
    return B(Maiusculas(digito.mid(indice, 1)), 1);
}

// Positions 18-72 of the file header and the batch header: the paying company and its account.
void Empresa(TRegistroCnab240& r, const TLinhaCnab240& p, const QString& convenio)
{
    r.Campo(18, 18, Contador(p.Inteiro("TIPO_INSCRICAO_EMPRESA"), 1), "tipo de inscrição da empresa")
        .Campo(19, 32, Z(Corta(Digitos(p.Texto("CNPJ_EMPRESA")), 14), 14), "CNPJ da empresa")
        .Campo(33, 52, B(convenio, 20), "convênio")
        .Campo(53, 57, Z(Corta(p.Texto("CODIGO_AGENCIA"), 5), 5), "agência")
        .Campo(58, 58, B(Corta(p.Texto("DIGITO_AGENCIA"), 1), 1), "dígito da agência")
        .Campo(59, 70, Z(Corta(p.Texto("NUMERO_CONTA"), 12), 12), "conta")
        .Campo(71, 71, DigitoConta(p.Texto("DIGITO_CONTA"), 0), "dígito da conta")
        .Campo(72, 72, DigitoConta(p.Texto("DIGITO_CONTA"), 1), "dígito da agência/conta")
        .Campo(73, 102, Nome(p.Texto("RAZAO_SOCIAL_EMPRESA"), 30), "nome da empresa");
}

}  // namespace

QString TDialetoBradescoCnab240::VersaoLote(const QString& modalidade)
{
    if (kCreditos.contains(modalidade) || Pix(modalidade))
        return QStringLiteral("045");
    if (kBoletos.contains(modalidade))
        return QStringLiteral("040");
    if (modalidade == QLatin1String("11") || kTributos.contains(modalidade))
        return QStringLiteral("012");
    throw Exception(QStringLiteral("A modalidade de pagamento \"%1\" não tem lote no leiaute Bradesco CNAB 240.").arg(modalidade));
}

QString TDialetoBradescoCnab240::HeaderArquivo(const TContextoCnab240& ctx) const
{
    const TLinhaCnab240& p = *ctx.Parametro;
    const TLinhaCnab240& pg = *ctx.Pagamento;
    TRegistroCnab240 r(QStringLiteral("header do arquivo"));
    r.Campo(1, 3, CodigoBanco()).Campo(4, 7, QStringLiteral("0000")).Campo(8, 8, QStringLiteral("0")).Campo(9, 17, Brancos(9));
    Empresa(r, p, p.Texto("CODIGO_CONVENIO_PAGAMENTO"));
    r.Campo(103, 132, B(QStringLiteral("BANCO BRADESCO"), 30), "nome do banco")
        .Campo(133, 142, Brancos(10))
        .Campo(143, 143, QStringLiteral("1"), "remessa")
        .Campo(144, 151, Data(ctx.Agora.date()), "data de geração")
        .Campo(152, 157, Hora(ctx.Agora), "hora de geração")
        .Campo(158, 163, Z(pg.Texto("NUMERO_PAGAMENTO"), 6), "número sequencial do arquivo")
        .Campo(164, 166, QStringLiteral("089"), "versão do leiaute")
        .Campo(167, 171, QStringLiteral("01600"), "densidade")
        .Campo(172, 191, pg.Inteiro("REMESSA_PIX") == 1 ? B(QStringLiteral("PIX"), 20) : Brancos(20), "reservado do banco")
        .Campo(192, 240, Brancos(49));
    return r.Texto();
}

QString TDialetoBradescoCnab240::HeaderLote(const TContextoCnab240& ctx, const TLoteCnab240& lote) const
{
    const TLinhaCnab240& p = *ctx.Parametro;
    TRegistroCnab240 r(QStringLiteral("header do lote %1").arg(lote.NumeroLote));
    r.Campo(1, 3, CodigoBanco())
        .Campo(4, 7, Contador(lote.NumeroLote, 4), "lote")
        .Campo(8, 8, QStringLiteral("1"))
        .Campo(9, 9, QStringLiteral("C"), "operação")
        .Campo(10, 11, Z(lote.Finalidade, 2), "tipo de serviço")
        .Campo(12, 13, Z(lote.Modalidade, 2), "forma de lançamento")
        .Campo(14, 16, VersaoLote(lote.Modalidade), "versão do leiaute do lote")
        .Campo(17, 17, Brancos(1));
    Empresa(r, p, Corta(p.Texto("CODIGO_CONVENIO_PAGAMENTO"), 9));
    r.Campo(103, 142, Brancos(40), "mensagem")
        .Campo(143, 172, Nome(p.Texto("ENDERECO"), 30), "endereço")
        .Campo(173, 192, Brancos(20), "número e complemento")
        .Campo(193, 212, Nome(p.Texto("CIDADE"), 20), "cidade")
        .Campo(213, 217, Z(p.Texto("CEP"), 5), "CEP")
        .Campo(218, 220, Z(p.Texto("COMPLEMENTO_CEP"), 3), "complemento do CEP")
        .Campo(221, 222, Nome(p.Texto("UF"), 2), "UF")
        .Campo(223, 224, QStringLiteral("01"), "forma de pagamento do serviço")
        .Campo(225, 240, Brancos(16));
    return r.Texto();
}

QString TDialetoBradescoCnab240::TrailerLote(const TContextoCnab240&, const TLoteCnab240& lote, const TTotaisLote& totais) const
{
    TRegistroCnab240 r(QStringLiteral("trailer do lote %1").arg(lote.NumeroLote));
    r.Campo(1, 3, CodigoBanco())
        .Campo(4, 7, Contador(lote.NumeroLote, 4), "lote")
        .Campo(8, 8, QStringLiteral("5"))
        .Campo(9, 17, Brancos(9))
        .Campo(18, 23, Contador(totais.Registros, 6), "quantidade de registros do lote")
        .Campo(24, 41, Centavos(totais.Total, 18), "somatória dos valores")
        .Campo(42, 59, Zeros(18), "quantidade de moedas")
        .Campo(60, 65, QStringLiteral("000000"), "número do aviso de débito")
        .Campo(66, 240, Brancos(175));
    return r.Texto();
}

QString TDialetoBradescoCnab240::TrailerArquivo(const TContextoCnab240&, int quantidadeLotes, int quantidadeRegistros) const
{
    TRegistroCnab240 r(QStringLiteral("trailer do arquivo"));
    r.Campo(1, 3, CodigoBanco())
        .Campo(4, 7, QStringLiteral("9999"))
        .Campo(8, 8, QStringLiteral("9"))
        .Campo(9, 17, Brancos(9))
        .Campo(18, 23, Contador(quantidadeLotes, 6), "quantidade de lotes")
        .Campo(24, 29, Contador(quantidadeRegistros, 6), "quantidade de registros")
        .Campo(30, 35, QStringLiteral("000000"), "quantidade de contas")
        .Campo(36, 240, Brancos(205));
    return r.Texto();
}

QStringList TDialetoBradescoCnab240::FiltroArquivo(const TLoteCnab240& lote) const
{
    QStringList l{QStringLiteral("WHERE V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO ")};
    l << (lote.Finalidade.isEmpty() ? QStringLiteral("  AND V.FINALIDADE_DOC is null ")
                                    : QStringLiteral("  AND V.FINALIDADE_DOC = :FINALIDADE_DOC "));
    return l;
}

bool TDialetoBradescoCnab240::ModalidadeAceita(const QString& m) const
{
    return kCreditos.contains(m) || Pix(m) || kBoletos.contains(m) || m == QLatin1String("11") || kTributos.contains(m);
}

TValoresLinha TDialetoBradescoCnab240::Valores(const TContextoCnab240& ctx, const TLinhaCnab240& l) const
{
    TValoresLinha v;
    v.Valor = l.Valor("VALOR_BRUTO");
    if (l.Texto("TIPO") != QLatin1String("D"))
        return v;
    v.Acrescimos = l.Valor("DESPESAS") + l.Valor("TAXA_BOLETO") + l.Valor("VALOR_MORA") + l.Valor("MULTA");
    v.Deducoes = l.Valor("ABATIMENTO");
    const QDate desconto = l.Data("DATA_DESCONTO1");
    if (desconto.isValid() && desconto >= ctx.DataPagamento)
        v.Deducoes += DescontoDoTitulo(l);
    const QDate vencimento = l.Data("DATA_VENCIMENTO_ORIGINAL");
    if (vencimento.isValid() && vencimento >= ctx.DataPagamento && ctx.Hoje < vencimento)
        v.Deducoes += l.Valor("DESCONTO_DIARIO") * ctx.Hoje.daysTo(vencimento);
    return v;
}

void TDialetoBradescoCnab240::GravaDetalhes(const TContextoCnab240& ctx, const TLoteCnab240& lote, const TLinhaCnab240& linha,
                                            const TValoresLinha& valores, TSaidaDetalhes& saida) const
{
    auto detalhe = [&]() { return TDetalheCnab240{ctx, lote, linha, valores, saida.Sequencia()}; };
    const QString& m = lote.Modalidade;
    if (kCreditos.contains(m) || Pix(m)) {
        saida.Grava(SegmentoA(*this, detalhe()));
        saida.Grava(SegmentoB(*this, detalhe()));
        if (Pix(m)) {
            saida.Grava(SegmentoJ(*this, detalhe(), true));
            saida.Grava(SegmentoJ52(*this, detalhe(), true));
        }
    } else if (kBoletos.contains(m)) {
        saida.Grava(SegmentoJ(*this, detalhe(), false));
        saida.Grava(SegmentoJ52(*this, detalhe(), false));
    } else if (m == QLatin1String("11")) {
        saida.Grava(SegmentoO(*this, detalhe(), CorpoO(detalhe())));
        if (linha.Inteiro("PAGAMENTO_FGTS") == 1)
            saida.Grava(SegmentoW(*this, detalhe()));
    } else if (kTributos.contains(m)) {
        saida.Grava(SegmentoN(*this, detalhe(), CorpoN(detalhe())));
    }
}

QStringList TDialetoBradescoCnab240::Inconsistencias(const TContextoCnab240&, const TLinhaCnab240& l) const
{
    QStringList e;
    const QString m = l.Aparado("MODALIDADE_PAGAMENTO");
    const QString banco = l.Aparado("CODIGO_BANCO_FORNECEDOR");
    const bool bradesco = banco.toInt() == 237;
    const bool contaIncompleta = l.Aparado("CODIGO_AGENCIA_FORNECEDOR").isEmpty() || l.Aparado("DIGITO_AGENCIA_FORNECEDOR").isEmpty()
                              || l.Aparado("CONTA_CORRENTE").isEmpty() || l.Aparado("DIGITO_CONTA_CORRENTE").isEmpty();
    const QString verifiqueConta = QStringLiteral("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");
    if (m.isEmpty())
        e << QStringLiteral("Modalidade de pagamento inválida ou não preenchida!");
    if ((m == "03" || kTed.contains(m) || m == "31") && banco.isEmpty())
        e << QStringLiteral("Código banco fornecedor incorreto!");
    if (m == "31" && bradesco && contaIncompleta)
        e << verifiqueConta;
    if (m == "02" && (l.Aparado("CODIGO_AGENCIA_FORNECEDOR").isEmpty() || l.Aparado("DIGITO_AGENCIA_FORNECEDOR").isEmpty()))
        e << QStringLiteral("Verifique a Agencia e dígito da Agência!");
    if ((m == "01" || m == "05") && contaIncompleta)
        e << verifiqueConta;
    if ((m == "03" || kTed.contains(m))
        && (l.Aparado("CODIGO_AGENCIA_FORNECEDOR").isEmpty() || l.Aparado("CONTA_CORRENTE").isEmpty()
            || l.Aparado("DIGITO_CONTA_CORRENTE").isEmpty()))
        e << QStringLiteral("Verifique a Agencia, Conta corrente e dígito da Conta_Corrente!");
    if (m == "31" && bradesco && l.Aparado("CARTEIRA").isEmpty())
        e << QStringLiteral("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!");
    if (m == "31" && bradesco && l.Aparado("NOSSO_NUMERO").isEmpty())
        e << QStringLiteral("O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!");
    if (l.Texto("TIPO") == "D" && m == "01" && (l.Texto("TIPO_DOCUMENTO") == "01" || l.Texto("TIPO_DOCUMENTO") == "03")) {
        QString numero = l.Texto("NUMERO_TITULO").left(10);
        const int hifen = int(numero.indexOf(u'-'));
        if (hifen >= 0)
            numero.remove(hifen, 1);
        const int barra = int(numero.indexOf(u'/'));
        if (barra >= 0)
            numero.remove(barra, 1);
        // A number as the workstation reads it: its own decimal separator, no other.
        double lido = 0;
        if (!TryStrToFloat(numero, lido))
            e << QStringLiteral("Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!");
    }
    if (m == "31") {
        const QString referencia = banco == QLatin1String("237") ? l.Aparado("NOSSO_NUMERO") : l.Aparado("CAMPO_LIVRE");
        if (referencia.size() <= 4 || l.Aparado("DIGITO_CODIGO_BARRA").isEmpty() || l.Aparado("CODIGO_INDICE").isEmpty())
            e << QStringLiteral("A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!");
        if (l.Aparado("FATOR_VENCIMENTO").isEmpty())
            e << QStringLiteral("O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!");
    }
    // What the layout cannot carry is refused here, before any file is written.
    if (Pix(m)) {
        e << LimiteCampo(l, "INFORMACAO_PIX", 40, QStringLiteral("a informação PIX do favorecido"), NomeLeiaute());
        if (m == "47") {
            e << LimiteCampo(l, "PIX_QRCODE", 30, QStringLiteral("o QR Code PIX"), NomeLeiaute());
            e << LimiteCampo(l, "CHAVE_PIX", 30, QStringLiteral("a chave PIX de um pagamento por QR Code"), NomeLeiaute());
        } else {
            e << LimiteCampo(l, "CHAVE_PIX", 99, QStringLiteral("a chave PIX"), NomeLeiaute());
        }
    }
    if (m == "18" && l.Valor("VALOR_RECEITA_BRUTA_ACUMULADA") <= Currency())
        e << QStringLiteral("DARF Simples sem receita bruta acumulada: o percentual sobre a receita não pode ser calculado!");
    e.removeAll(QString());
    return e;
}

QString TDialetoBradescoCnab240::SeuNumero(const TDetalheCnab240& d) const
{
    return B((d.Linha.Texto("TIPO") + d.Linha.Texto("SEQUENCIAL_ITEM_PAGAMENTO")).trimmed(), 20);
}

QString TDialetoBradescoCnab240::FavorecidoA(const TDetalheCnab240& d) const
{
    const TLinhaCnab240& l = d.Linha;
    const QString& m = d.Lote.Modalidade;
    QString camara = QStringLiteral("000");
    if (Pix(m))
        camara = QStringLiteral("009");
    else if (l.Aparado("CODIGO_BANCO_FORNECEDOR").toInt() != 237) {
        if (m == "03")
            camara = QStringLiteral("700");
        else if (kTed.contains(m))
            camara = QStringLiteral("018");
    }
    if (Pix(m))
        return camara + Brancos(23);
    const QString digito = l.Aparado("DIGITO_CONTA_CORRENTE");
    return camara + Z(l.Texto("CODIGO_BANCO_FORNECEDOR"), 3) + Z(l.Texto("CODIGO_AGENCIA_FORNECEDOR"), 5)
         + B(Corta(l.Texto("DIGITO_AGENCIA_FORNECEDOR"), 1), 1) + Z(l.Texto("CONTA_CORRENTE"), 12)
         + B(digito.mid(0, 1), 1) + B(digito.mid(1, 1), 1);
}

QDate TDialetoBradescoCnab240::DataPagamentoA(const TDetalheCnab240& d) const { return d.Contexto.DataPagamento; }
QString TDialetoBradescoCnab240::IspbA(const TDetalheCnab240&) const { return Zeros(15); }

QString TDialetoBradescoCnab240::ComplementoA(const TDetalheCnab240& d) const
{
    const TLinhaCnab240& l = d.Linha;
    const QString& m = d.Lote.Modalidade;
    QString r = Pix(m) ? B(l.Texto("INFORMACAO_PIX"), 40) : Brancos(40);
    r += m == "03" ? Z(l.Texto("FINALIDADE_DOC"), 2) : Brancos(2);
    r += kTed.contains(m) ? Z(l.Texto("FINALIDADE_DOC"), 5) : Brancos(5);
    if (m == "03" || kTed.contains(m)) {
        const QString tipo = l.Texto("TIPO_CONTA_TITULO_PAGAR");
        r += (tipo == "02" || tipo == "12") ? QStringLiteral("PP") : QStringLiteral("CC");
    } else {
        r += Brancos(2);
    }
    return r + Brancos(3);
}

QString TDialetoBradescoCnab240::TipoChaveB(const TDetalheCnab240& d) const
{
    return Pix(d.Lote.Modalidade) ? B(d.Linha.Texto("TIPO_CHAVE"), 3) : Brancos(3);
}

QString TDialetoBradescoCnab240::EnderecoB(const TDetalheCnab240& d) const
{
    if (d.Lote.Modalidade == "47")
        return B(d.Linha.Texto("PIX_QRCODE"), 30);
    return Nome(d.Linha.Texto("ENDERECO_FORNECEDOR"), 30);
}

bool TDialetoBradescoCnab240::InformacaoPixB(const TDetalheCnab240& d) const { return Pix(d.Lote.Modalidade); }

QString TDialetoBradescoCnab240::FinalB(const TDetalheCnab240& d) const
{
    const TLinhaCnab240& l = d.Linha;
    if (Pix(d.Lote.Modalidade))
        return B(l.Texto("CHAVE_PIX"), 99) + Brancos(14);
    return Data(l.Data("DATA_VENCIMENTO_SEM_FORMATO")) + Centavos(d.Valores.Valor, 15) + Centavos(l.Valor("ABATIMENTO"), 15)
         + Centavos(d.Valores.Deducoes, 15) + Centavos(l.Valor("VALOR_MORA"), 15) + Zeros(15) + Brancos(15)
         + QStringLiteral("0") + Brancos(14);
}

QString TDialetoBradescoCnab240::CodigoBarrasJ(const TDetalheCnab240& d) const
{
    const TLinhaCnab240& l = d.Linha;
    const QString campoLivre = B(Maiusculas(SemAcentos(l.Texto("CAMPO_LIVRE"))), 25);
    const QString banco = Z(l.Texto("CODIGO_BANCO_FORNECEDOR"), 3);
    QString codigo;
    if (!l.Valor("VALOR_DOCUMENTO").IsZero()) {
        codigo = banco + QStringLiteral("9") + Z(Corta(l.Texto("DIGITO_CODIGO_BARRA"), 1), 1) + Z(l.Texto("FATOR_VENCIMENTO"), 4)
               + Centavos(l.Valor("VALOR_DOCUMENTO"), 10) + campoLivre;
    } else {
        // Rebuilt from the due date and the amount paid: the factor restarts at 1000 after 9999.
        codigo = banco + QStringLiteral("90") + Z(FatorVencimento(l.Data("DATA_VENCIMENTO_ORIGINAL")), 4)
               + Centavos(d.Valores.Valor, 10) + campoLivre;
        if (codigo.size() == 44)
            codigo.replace(4, 1, QString::number(CalculaDigitoCodigoBarras(codigo)));
    }
    return Z(Maiusculas(SemAcentos(codigo)), 44);
}

QDate TDialetoBradescoCnab240::VencimentoJ(const TDetalheCnab240& d) const { return d.Linha.Data("DATA_VENCIMENTO_ORIGINAL"); }
Currency TDialetoBradescoCnab240::AcrescimosJ(const TDetalheCnab240& d) const { return d.Valores.Acrescimos; }

QString TDialetoBradescoCnab240::FinalJ(const TDetalheCnab240& d) const
{
    return Brancos(20) + Z(d.Linha.Texto("CODIGO_INDICE"), 2) + Brancos(6);
}

QString TDialetoBradescoCnab240::ControleJ52(const TDetalheCnab240&, bool pix) const
{
    return pix ? QStringLiteral(" 01") : QStringLiteral(" 00");
}

QString TDialetoBradescoCnab240::PixJ52(const TDetalheCnab240& d) const
{
    if (d.Lote.Modalidade == "47")
        return B(d.Linha.Texto("PIX_QRCODE"), 79) + B(d.Linha.Texto("CHAVE_PIX"), 30);
    return Brancos(109);
}

QString TDialetoBradescoCnab240::CorpoN(const TDetalheCnab240& d) const
{
    return SeuNumero(d) + Brancos(20) + Nome(d.Linha.Texto("NOME_CONTRIBUINTE"), 30) + Data(d.Contexto.DataPagamento)
         + Centavos(d.Valores.Valor, 15) + TributoN(d);
}

QString TDialetoBradescoCnab240::TributoN(const TDetalheCnab240& d) const
{
    const TLinhaCnab240& l = d.Linha;
    const QString& m = d.Lote.Modalidade;
    const Currency valor = d.Valores.Valor;
    const QString receita = B(Corta(l.Texto("CODIGO_RECEITA_TRIBUTO"), 6), 6);
    const QString contribuinte = Z(Corta(l.Texto("TIPO_CONTRIBUINTE"), 2), 2) + Z(Corta(Digitos(l.Texto("ID_CONTRIBUINTE")), 14), 14);
    const Currency juros = l.Valor("VALOR_MORA") + l.Valor("VALOR_OUTRAS_ENTIDADES");
    auto numero = [&](const char* coluna, int n) { return Z(Corta(SemAcentos(Digitos(l.Texto(coluna))), n), n); };
    if (m == "16")
        return receita + contribuinte + B(Corta(m, 2), 2) + Z(Corta(l.Texto("EXERCICIO"), 8), 8)
             + B(Corta(l.Texto("NUMERO_REFERENCIA_TRIBUTO"), 17), 17) + Centavos(valor, 15) + Centavos(l.Valor("MULTA"), 15)
             + Centavos(juros, 15) + Data(l.Data("DATA_VENCIMENTO_SEM_FORMATO")) + Brancos(18);
    if (m == "17")
        return receita + contribuinte + B(Corta(m, 2), 2) + Z(Corta(l.Texto("EXERCICIO"), 6), 6) + Centavos(valor, 15)
             + Centavos(l.Valor("VALOR_OUTRAS_ENTIDADES"), 15) + Zeros(15) + Brancos(45);
    if (m == "18")
        return receita + contribuinte + B(Corta(m, 2), 2) + Z(Corta(l.Texto("EXERCICIO"), 8), 8)
             + Centavos(l.Valor("VALOR_RECEITA_BRUTA_ACUMULADA"), 15)
             + Z(QString::number(PercentualReceita(valor, l.Valor("VALOR_RECEITA_BRUTA_ACUMULADA"))), 7) + Centavos(valor, 15)
             + Centavos(l.Valor("MULTA"), 15) + Centavos(juros, 15) + Brancos(21);
    if (m == "21")
        return receita + contribuinte + numero("INSCRICAO_ESTADUAL_TRIBUTO", 8) + numero("NUMERO_TITULO", 16) + Centavos(valor, 15)
             + Zeros(15) + Centavos(l.Valor("VALOR_MORA"), 15) + Centavos(l.Valor("MULTA"), 15)
             + Data(l.Data("DATA_VENCIMENTO_SEM_FORMATO")) + Z(Corta(l.Texto("EXERCICIO"), 6), 6);
    if (m == "22" || m == "23" || m == "24")
        return receita + contribuinte + Z(Corta(m, 2), 2) + Data(l.Data("DATA_VENCIMENTO_SEM_FORMATO"))
             + numero("INSCRICAO_ESTADUAL_TRIBUTO", 12) + numero("CODIGO_DIVIDA_ATIVA", 13) + Z(Corta(l.Texto("EXERCICIO"), 6), 6)
             + numero("NUMERO_PARCELA_NOTIFICACAO", 13) + Centavos(valor, 15) + Centavos(juros, 14) + Centavos(l.Valor("MULTA"), 14)
             + Brancos(1);
    throw Exception(QStringLiteral("A modalidade \"%1\" não é um tributo do leiaute Bradesco CNAB 240.").arg(m));
}

QString TDialetoBradescoCnab240::CorpoO(const TDetalheCnab240& d) const
{
    const TLinhaCnab240& l = d.Linha;
    return B(Maiusculas(SemAcentos(Corta(l.Texto("CODIGO_BARRA_BOLETO"), 44))), 44) + Nome(l.Texto("RAZAO_SOCIAL_FAVORECIDO"), 30)
         + Data(l.Data("DATA_VENCIMENTO_BOLETO")) + Data(l.Data("DATA_PAGAMENTO_BOLETO")) + Centavos(d.Valores.Valor, 15)
         + SeuNumero(d) + B(Corta(l.Texto("NOSSO_NUMERO"), 20), 20) + Brancos(68);
}

bool TDialetoBradescoCnab240::CampoValorDetalhe(const QString& registro, const QString&, int& posicao, int& tamanho) const
{
    if (Cnab240::CampoValorPadrao(registro, posicao, tamanho))
        return true;
    const QChar segmento = (registro.size() > 13 ? registro.at(13) : QChar());
    if (segmento == u'O') {
        posicao = 108, tamanho = 15;
        return true;
    }
    if (segmento == u'N') {
        posicao = 96, tamanho = 15;
        return true;
    }
    return false;
}

void TDialetoBradescoCnab240::CampoTotalLote(const QString&, int& posicao, int& tamanho) const
{
    posicao = 24, tamanho = 18;
}
