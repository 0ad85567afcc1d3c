#include "payments/cnab240/DialetoItauCnab240.h"

#include "payments/cnab240/ModalidadesCnab240.h"
#include "payments/cnab240/RegrasCnab240.h"
#include "payments/cnab240/SegmentosCnab240.h"
#include "payments/remittance/InconsistenciasRemessa.h"
#include "payments/remittance/LinhaRemessa.h"
#include "payments/remittance/ValoresTitulo.h"
#include "platform/core/Exception.h"
#include "shared/Rotinas.h"

using namespace Cnab240;
namespace M = ModalidadeCnab240;

namespace {

const QStringList kCreditos = {M::CreditoContaCorrente, M::ChequePagamento, M::Doc, M::CreditoPoupanca, M::CreditoMesmaTitularidade, M::DocMesmaTitularidade, M::OrdemPagamento, M::TedOutraTitularidade, M::TedMesmaTitularidade, M::CartaoSalario};
const QStringList kBoletos = {M::BoletoMesmoBanco, M::BoletoOutrosBancos};
const QStringList kContas = {M::Concessionarias, M::Iptu, M::GrPr};
const QStringList kTributos = {M::DarfNormal, M::Gps, M::DarfSimples, M::GareIcms, M::Ipva, M::Dpvat};

const TContaEmpresa kContaEmpresa{false, QString(), false, false};

QString SeuNumeroItau(const TLinhaRemessa& l) { return B(l.Texto("SEQUENCIAL_ITEM_PAGAMENTO").trimmed(), 20); }

}  // namespace

TDialetoItauCnab240::TFormaTributo TDialetoItauCnab240::FormaTributo(const QString& m)
{
    if (m == M::Gps)
        return TFormaTributo::N1;
    if (m == M::DarfNormal)
        return TFormaTributo::N2;
    if (m == M::DarfSimples)
        return TFormaTributo::N3;
    if (m == M::GareIcms)
        return TFormaTributo::N5;
    if (m == M::Ipva || m == M::Dpvat)
        return TFormaTributo::IpvaDpvat;
    return TFormaTributo::Nenhuma;
}

QString TDialetoItauCnab240::HeaderArquivo(const TContextoCnab240& ctx) const
{
    TRegistroCnab240 r(QStringLiteral("header do arquivo"));
    r.Campo(1, 3, CodigoBanco()).Campo(4, 7, QStringLiteral("0000")).Campo(8, 8, QStringLiteral("0")).Campo(9, 14, Brancos(6))
        .Campo(15, 17, QStringLiteral("080"), "versão do leiaute");
    EmpresaCnab240(r, *ctx.Parametro, kContaEmpresa);
    BancoGeracaoArquivo(r, B(QStringLiteral("BANCO ITAU SA"), 30), ctx);
    r.Campo(158, 166, Zeros(9))
        .Campo(167, 171, Zeros(5), "densidade")
        .Campo(172, 240, Brancos(69));
    return r.Texto();
}

QString TDialetoItauCnab240::HeaderLote(const TContextoCnab240& ctx, const TLoteCnab240& lote) const
{
    const TLinhaRemessa& p = *ctx.Parametro;
    TRegistroCnab240 r = IniciaHeaderLote(*this, lote, Z(lote.Finalidade, 2), QStringLiteral("040"));
    EmpresaCnab240(r, p, kContaEmpresa);
    EnderecoEmpresaLote(r, p, Zeros(5));
    r.Campo(223, 240, Brancos(18));
    return r.Texto();
}

QString TDialetoItauCnab240::TrailerLote(const TContextoCnab240&, const TLoteCnab240& lote, const TTotaisLote& t) const
{
    TRegistroCnab240 r = IniciaTrailerLote(*this, lote, t.Registros);
    // The form follows the batch's modality, so a batch without rows gets its own form too.
    const TFormaTributo forma = FormaTributo(lote.Modalidade);
    if (forma != TFormaTributo::Nenhuma) {
        QString segundo = Zeros(14);
        if (forma == TFormaTributo::IpvaDpvat)
            segundo = Centavos(t.DeducoesIpva, 14);
        else if (forma == TFormaTributo::N1)
            segundo = Centavos(t.Total, 14);
        r.Campo(CamposItau::TotalLoteTributos, Centavos(t.Total, 14), "valor principal")
            .Campo(38, 51, segundo, "outras entidades ou descontos")
            .Campo(52, 65, Centavos(t.Acrescimos, 14), "acréscimos")
            .Campo(66, 79, Centavos(t.Total, 14), "valor arrecadado")
            .Campo(80, 230, Brancos(151));
    } else if (kContas.contains(lote.Modalidade)) {
        r.Campo(Cnab240Campos::TotalLote, Centavos(t.Total, 18), "valor pago").Campo(42, 56, Centavos(t.Total, 15), "valor pago").Campo(57, 230, Brancos(174));
    } else {
        r.Campo(Cnab240Campos::TotalLote, Centavos(t.Total, 18), "somatória dos valores").Campo(42, 59, Zeros(18)).Campo(60, 230, Brancos(171));
    }
    r.Campo(231, 240, Brancos(10), "ocorrências");
    return r.Texto();
}

QString TDialetoItauCnab240::TrailerArquivo(const TContextoCnab240&, int quantidadeLotes, int quantidadeRegistros) const
{
    TRegistroCnab240 r = IniciaTrailerArquivo(*this, quantidadeLotes, quantidadeRegistros);
    r.Campo(30, 240, Brancos(211));
    return r.Texto();
}

QStringList TDialetoItauCnab240::FiltroArquivo(const TLoteCnab240&) const { return FiltroFinalidadeModalidade(); }

bool TDialetoItauCnab240::ModalidadeAceita(const QString& m) const
{
    return kCreditos.contains(m) || m == M::PixTransferencia || m == M::PixQrCode || kBoletos.contains(m) || kContas.contains(m) || kTributos.contains(m);
}

TValoresLinha TDialetoItauCnab240::Valores(const TContextoCnab240& ctx, const TLinhaRemessa& l) const
{
    TValoresLinha v;
    v.Valor = l.Valor("VALOR_BRUTO");
    const QString m = l.Aparado("MODALIDADE_PAGAMENTO");
    // Credits and PIX transfers carry no additions or deductions in their records.
    if (kCreditos.contains(m) || m == M::PixTransferencia)
        return v;
    TRegraValoresTitulo regra;
    regra.DiarioSoAntesDoVencimento = true;
    const TValoresTitulo t = CalculaValoresTitulo(l, ctx.DataPagamento, ctx.Hoje, regra);
    v.Acrescimos = t.Acrescimos;
    v.Deducoes = t.Deducoes;
    return v;
}

void TDialetoItauCnab240::GravaDetalhes(const TContextoCnab240& ctx, const TLoteCnab240& lote, const TLinhaRemessa& linha,
                                        const TValoresLinha& valores, TSaidaDetalhes& saida) const
{
    auto detalhe = [&]() { return TDetalheCnab240{ctx, lote, linha, valores, saida.Sequencia()}; };
    const QString& m = lote.Modalidade;
    if (kCreditos.contains(m) || m == M::PixTransferencia) {
        saida.Grava(SegmentoA(*this, detalhe()));
        saida.Grava(SegmentoB(*this, detalhe()));
    } else if (m == M::PixQrCode) {
        saida.Grava(SegmentoA(*this, detalhe()));
        saida.Grava(SegmentoB(*this, detalhe()));
        saida.Grava(SegmentoJ(*this, detalhe(), true));
        saida.Grava(SegmentoJ52(*this, detalhe(), true));
    } else if (kBoletos.contains(m)) {
        saida.Grava(SegmentoJ(*this, detalhe(), false));
        saida.Grava(SegmentoJ52(*this, detalhe(), false));
        saida.Grava(SegmentoB(*this, detalhe()));
    } else if (kContas.contains(m)) {
        saida.Grava(SegmentoO(*this, detalhe(), [&](TRegistroCnab240& r) { CorpoO(detalhe(), r); }));
    } else if (kTributos.contains(m)) {
        saida.Grava(SegmentoN(*this, detalhe(), [&](TRegistroCnab240& r) { CorpoN(detalhe(), r); }));
        saida.Totais().Acrescimos += valores.Acrescimos;
        if (m == M::Ipva)
            saida.Totais().DeducoesIpva += valores.Deducoes;
        saida.Grava(SegmentoBTributo(detalhe()));
    }
}

QStringList TDialetoItauCnab240::Inconsistencias(const TContextoCnab240&, const TLinhaRemessa& l) const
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
    if (kBoletos.contains(m))
        e << ConfereCodigoBarrasDasPartes(l);
    if (kCreditos.contains(m) || m == M::PixTransferencia || m == M::PixQrCode || kBoletos.contains(m))
        e << InconsistenciasFavorecido(l);
    // What the layout cannot carry is refused here, before any file is written.
    if (m == M::PixTransferencia) {
        e << LimiteCampo(l, "CHAVE_PIX", 100, QStringLiteral("a chave PIX"), NomeLeiaute());
        e << LimiteCampo(l, "TIPO_CHAVE", 3, QStringLiteral("o tipo da chave PIX"), NomeLeiaute());
    }
    if (l.Aparado("CODIGO_BANCO_FORNECEDOR").toInt() == 341 && (kCreditos.contains(m) || m == M::PixQrCode) && m != M::ChequePagamento && m != M::OrdemPagamento)
        e << LimiteCampo(l, "CONTA_CORRENTE", 5, QStringLiteral("a conta de um favorecido do Itaú"), NomeLeiaute());
    if (m == M::PixTransferencia || m == M::PixQrCode)
        e << LimiteCampo(l, "CODIGO_ISPB", 8, QStringLiteral("o código ISPB do banco do favorecido"), NomeLeiaute());
    if (m == M::PixQrCode) {
        e << LimiteCampo(l, "PIX_QRCODE", 77, QStringLiteral("o QR Code PIX"), NomeLeiaute());
        e << LimiteCampo(l, "CHAVE_PIX", 32, QStringLiteral("a chave PIX de um pagamento por QR Code"), NomeLeiaute());
    }
    if (m == M::DarfSimples && l.Valor("VALOR_RECEITA_BRUTA_ACUMULADA") <= Currency())
        e << QStringLiteral("DARF Simples sem receita bruta acumulada: o percentual sobre a receita não pode ser calculado!");
    e.removeAll(QString());
    return e;
}

QString TDialetoItauCnab240::SeuNumero(const TDetalheCnab240& d) const { return SeuNumeroItau(d.Linha); }

void TDialetoItauCnab240::FavorecidoA(const TDetalheCnab240& d, TRegistroCnab240& r) const
{
    const TLinhaRemessa& l = d.Linha;
    const QString& m = d.Lote.Modalidade;
    if (m == M::PixTransferencia) {
        r.Campo(18, 20, QStringLiteral("009"), "câmara de compensação").Campo(21, 43, Brancos(23));
        return;
    }
    const QString digito = l.Aparado("DIGITO_CONTA_CORRENTE");
    r.Campo(18, 20, QStringLiteral("000"), "câmara de compensação")
        .Campo(21, 23, Z(l.Texto("CODIGO_BANCO_FORNECEDOR"), 3), "banco do favorecido");
    if (l.Aparado("CODIGO_BANCO_FORNECEDOR").toInt() != 341) {
        const QString dv = digito.size() < 2 ? QStringLiteral(" ") + B(digito.left(1), 1) : digito.mid(0, 1) + digito.mid(1, 1);
        r.Campo(24, 28, Z(Corta(l.Texto("CODIGO_AGENCIA_FORNECEDOR"), 5), 5), "agência do favorecido")
            .Campo(29, 29, Brancos(1))
            .Campo(30, 41, Z(Corta(l.Texto("CONTA_CORRENTE"), 12), 12), "conta do favorecido")
            .Campo(42, 43, dv, "dígito da conta");
        return;
    }
    r.Campo(24, 24, QStringLiteral("0"))
        .Campo(25, 28, Z(Corta(l.Texto("CODIGO_AGENCIA_FORNECEDOR"), 4), 4), "agência do favorecido")
        .Campo(29, 29, Brancos(1))
        .Campo(30, 36, Zeros(7));
    if (m == M::ChequePagamento || m == M::OrdemPagamento)
        r.Campo(37, 43, QStringLiteral("00000 0"), "conta do favorecido");
    else
        r.Campo(37, 41, Z(l.Texto("CONTA_CORRENTE"), 5), "conta do favorecido")
            .Campo(42, 42, Brancos(1))
            .Campo(43, 43, B(Corta(digito, 1), 1), "dígito da conta");
}

QDate TDialetoItauCnab240::DataPagamentoA(const TDetalheCnab240& d) const { return d.Linha.Data("DATA_PAGAMENTO_SEM_FORMATO"); }

QString TDialetoItauCnab240::IspbA(const TDetalheCnab240& d) const
{
    const QString& m = d.Lote.Modalidade;
    if (m == M::PixTransferencia || m == M::PixQrCode)
        return Z(d.Linha.Texto("CODIGO_ISPB"), 8) + QStringLiteral("04") + Zeros(5);
    return Zeros(15);
}

QString TDialetoItauCnab240::ComplementoA(const TDetalheCnab240& d) const
{
    return Brancos(20) + Zeros(6) + Z(Corta(Digitos(d.Linha.Texto("CNPJ_FAVORECIDO")), 14), 14) + Brancos(12);
}

QString TDialetoItauCnab240::TipoChaveB(const TDetalheCnab240& d) const
{
    return d.Lote.Modalidade == M::PixTransferencia ? B(d.Linha.Texto("TIPO_CHAVE"), 3) : Brancos(3);
}

QString TDialetoItauCnab240::EnderecoB(const TDetalheCnab240& d) const { return Nome(d.Linha.Texto("ENDERECO_FORNECEDOR"), 30); }
bool TDialetoItauCnab240::InformacaoPixB(const TDetalheCnab240&) const { return false; }

QString TDialetoItauCnab240::FinalB(const TDetalheCnab240& d) const
{
    if (d.Lote.Modalidade == M::PixTransferencia)
        return B(Maiusculas(d.Linha.Texto("CHAVE_PIX")), 100) + Brancos(13);
    return Nome(d.Linha.Texto("EMAIL_FORNECEDOR"), 100) + Brancos(13);
}

QString TDialetoItauCnab240::CodigoBarrasJ(const TDetalheCnab240& d) const
{
    const TLinhaRemessa& l = d.Linha;
    return CodigoBarrasBoleto(l, Z(Corta(l.Texto("DIGITO_CODIGO_BARRA"), 1), 1), l.Texto("FATOR_VENCIMENTO"), l.Valor("VALOR_DOCUMENTO"));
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

void TDialetoItauCnab240::CorpoO(const TDetalheCnab240& d, TRegistroCnab240& r) const
{
    const TLinhaRemessa& l = d.Linha;
    // The line as typed (blanks, dots) is reduced to its digits before it is cut to its field.
    r.Campo(18, 65, B(Corta(Digitos(l.Texto("LINHA_DIGITAVEL_BOLETO")), 48), 48), "código de barras")
        .Campo(66, 95, Nome(l.Texto("NOME_CONTRIBUINTE"), 30), "concessionária")
        .Campo(96, 103, Data(l.Data("DATA_VENCIMENTO_SEM_FORMATO")), "vencimento")
        .Campo(104, 106, QStringLiteral("REA"), "moeda")
        .Campo(107, 121, Centavos(d.Valores.Nominal(), 15), "valor nominal")
        .Campo(CamposItau::ValorPagamentoO, Centavos(d.Valores.Valor, 15), "valor do pagamento")
        .Campo(137, 144, Data(d.Contexto.DataPagamento), "data do pagamento")
        .Campo(145, 159, Zeros(15), "valor efetivo")
        .Campo(160, 174, Brancos(15))
        .Campo(175, 194, SeuNumeroItau(l), "seu número")
        .Campo(195, 230, Brancos(36));
}

void TDialetoItauCnab240::CorpoN(const TDetalheCnab240& d, TRegistroCnab240& r) const
{
    const TLinhaRemessa& l = d.Linha;
    const QString& m = d.Lote.Modalidade;
    // The principal is the nominal value; the amount collected is the value the bank moves.
    const Currency principal = d.Valores.Nominal();
    const Currency pago = d.Valores.Valor;
    const QString pagamento = Data(d.Contexto.DataPagamento);
    const QString id = Z(Corta(Digitos(l.Texto("ID_CONTRIBUINTE")), 14), 14);
    const QString vencimento = Data(l.Data("DATA_VENCIMENTO_SEM_FORMATO"));
    auto numero = [&](const char* coluna, int n) { return Z(Corta(SemAcentos(Digitos(l.Texto(coluna))), n), n); };
    // 20-38 of the DARF and state tax forms: revenue code, contributor's type and inscription.
    auto receita = [&]() {
        r.Campo(20, 23, B(Corta(l.Texto("CODIGO_RECEITA_TRIBUTO"), 4), 4), "código da receita")
            .Campo(24, 24, Z(Corta(l.Texto("TIPO_CONTRIBUINTE"), 1), 1), "tipo de inscrição do contribuinte")
            .Campo(25, 38, id, "inscrição do contribuinte");
    };
    switch (FormaTributo(m)) {
    case TFormaTributo::N1:
        r.Campo(18, 19, QStringLiteral("01"), "tributo")
            .Campo(20, 23, Z(Corta(l.Texto("CODIGO_PARAMETRO_PAG_INSS"), 4), 4), "código de pagamento")
            .Campo(24, 29, Z(Corta(l.Texto("EXERCICIO"), 6), 6), "competência")
            .Campo(30, 43, id, "inscrição do contribuinte")
            .Campo(44, 57, Centavos(principal, 14), "valor previsto")
            .Campo(58, 71, Centavos(d.Valores.Acrescimos, 14), "outras entidades")
            .Campo(72, 85, Zeros(14), "atualização monetária")
            .Campo(CamposItau::ValorPagamentoN1, Centavos(pago, 14), "valor arrecadado")
            .Campo(100, 107, pagamento, "data da arrecadação")
            .Campo(108, 165, Brancos(58));
        break;
    case TFormaTributo::N2:
        r.Campo(18, 19, QStringLiteral("02"), "tributo");
        receita();
        r.Campo(39, 46, Z(Corta(l.Texto("EXERCICIO"), 8), 8), "período de apuração")
            .Campo(47, 63, Z(Corta(l.Texto("NUMERO_REFERENCIA_TRIBUTO"), 17), 17), "número de referência")
            .Campo(64, 77, Centavos(principal, 14), "valor principal")
            .Campo(78, 91, Zeros(14), "multa")
            .Campo(92, 105, Centavos(d.Valores.Acrescimos, 14), "juros e encargos")
            .Campo(CamposItau::ValorPagamentoN2N3, Centavos(pago, 14), "valor total")
            .Campo(120, 127, vencimento, "vencimento")
            .Campo(128, 135, pagamento, "data do pagamento")
            .Campo(136, 165, Brancos(30));
        break;
    case TFormaTributo::N3:
        r.Campo(18, 19, QStringLiteral("03"), "tributo");
        receita();
        r.Campo(39, 46, Z(Corta(l.Texto("EXERCICIO"), 8), 8), "período de apuração")
            .Campo(47, 55, Centavos(l.Valor("VALOR_RECEITA_BRUTA_ACUMULADA"), 9), "receita bruta")
            .Campo(56, 59, Z(QString::number(PercentualReceita(principal, l.Valor("VALOR_RECEITA_BRUTA_ACUMULADA"))), 4),
                   "percentual sobre a receita")
            .Campo(60, 63, Brancos(4))
            .Campo(64, 77, Centavos(principal, 14), "valor principal")
            .Campo(78, 91, Centavos(l.Valor("MULTA"), 14), "multa")
            .Campo(92, 105, Centavos(l.Valor("VALOR_MORA"), 14), "juros e encargos")
            .Campo(CamposItau::ValorPagamentoN2N3, Centavos(pago, 14), "valor total")
            .Campo(120, 127, vencimento, "vencimento")
            .Campo(128, 135, pagamento, "data do pagamento")
            .Campo(136, 165, Brancos(30));
        break;
    case TFormaTributo::N5:
        r.Campo(18, 19, QStringLiteral("05"), "tributo");
        receita();
        r.Campo(39, 50, numero("INSCRICAO_ESTADUAL_TRIBUTO", 12), "inscrição estadual")
            .Campo(51, 63, numero("CODIGO_DIVIDA_ATIVA", 13), "dívida ativa")
            .Campo(64, 69, Z(Corta(l.Texto("EXERCICIO"), 6), 6), "período de referência")
            .Campo(70, 82, numero("NUMERO_PARCELA_NOTIFICACAO", 13), "parcela ou notificação")
            .Campo(83, 96, Centavos(principal, 14), "valor da receita")
            .Campo(97, 110, Centavos(l.Valor("VALOR_MORA"), 14), "juros")
            .Campo(111, 124, Centavos(l.Valor("MULTA"), 14), "multa")
            .Campo(CamposItau::ValorPagamentoN5, Centavos(pago, 14), "valor do pagamento")
            .Campo(139, 146, vencimento, "vencimento")
            .Campo(147, 154, pagamento, "data do pagamento")
            .Campo(155, 165, Brancos(11));
        break;
    case TFormaTributo::IpvaDpvat:
        r.Campo(18, 19, m == M::Ipva ? QStringLiteral("07") : QStringLiteral("08"), "tributo")
            .Campo(20, 23, Brancos(4))
            .Campo(24, 24, Z(Corta(l.Texto("TIPO_CONTRIBUINTE"), 1), 1), "tipo de inscrição do contribuinte")
            .Campo(25, 38, id, "inscrição do contribuinte")
            .Campo(39, 42, Z(Corta(l.Texto("EXERCICIO"), 4), 4), "exercício")
            .Campo(43, 51, numero("RENAVAM", 9), "RENAVAM")
            .Campo(52, 53, B(Corta(l.Texto("UNIDADE_FEDERATIVA"), 2), 2), "UF")
            .Campo(54, 58, numero("CODIGO_MUNICIPIO", 5), "município")
            .Campo(59, 65, numero("PLACA", 7), "placa")
            .Campo(66, 66, B(Corta(l.Texto("NUMERO_PARCELA_NOTIFICACAO"), 1), 1), "opção de pagamento")
            .Campo(67, 80, Centavos(principal, 14), "valor do tributo")
            .Campo(81, 94, Centavos(d.Valores.Deducoes, 14), "desconto")
            .Campo(CamposItau::ValorPagamentoIpvaDpvat, Centavos(pago, 14), "valor do pagamento")
            .Campo(109, 116, vencimento, "vencimento")
            .Campo(117, 124, pagamento, "data do pagamento")
            .Campo(125, 165, Brancos(41));
        break;
    case TFormaTributo::Nenhuma:
        throw Exception(QStringLiteral("A modalidade \"%1\" não é um tributo do leiaute Itaú CNAB 240.").arg(m));
    }
    r.Campo(166, 195, Nome(l.Texto("NOME_CONTRIBUINTE"), 30), "contribuinte")
        .Campo(196, 215, SeuNumeroItau(l), "seu número")
        .Campo(216, 230, Brancos(15));
}

QString TDialetoItauCnab240::SegmentoBTributo(const TDetalheCnab240& d) const
{
    const TLinhaRemessa& l = d.Linha;
    TRegistroCnab240 r = IniciaDetalhe(*this, d, u'B', QStringLiteral("B"));
    r.Campo(15, 32, Brancos(18))
        .Campo(33, 62, Nome(l.Texto("ENDERECO_FORNECEDOR"), 30), "endereço")
        .Campo(63, 82, Brancos(20), "número e complemento")
        .Campo(83, 127, EnderecoFornecedorB(l), "bairro, cidade, CEP e UF");
    if (d.Lote.Modalidade == M::GareIcms)
        r.Campo(128, 138, B(Maiusculas(Corta(SemAcentos(Digitos(l.Texto("FONE_FORNECEDOR"))), 11)), 11), "telefone")
            .Campo(139, 152, Centavos(d.Valores.Acrescimos, 14), "acréscimos")
            .Campo(153, 166, Centavos(l.Valor("VALOR_HONORARIO"), 14), "honorários");
    else
        r.Campo(128, 166, Brancos(39));
    r.Campo(167, 240, Brancos(74));
    return r.Texto();
}

TCampoArquivo TDialetoItauCnab240::ValorDetalhe(const QString& registro, const QString& modalidade)
{
    // A segment N carries the amount where its tax form puts it.
    if (Cnab240Campos::Segmento.Em(registro) == u"N") {
        switch (FormaTributo(modalidade)) {
        case TFormaTributo::N1: return CamposItau::ValorPagamentoN1;
        case TFormaTributo::N2:
        case TFormaTributo::N3: return CamposItau::ValorPagamentoN2N3;
        case TFormaTributo::N5: return CamposItau::ValorPagamentoN5;
        case TFormaTributo::IpvaDpvat:
        case TFormaTributo::Nenhuma: return CamposItau::ValorPagamentoIpvaDpvat;
        }
    }
    return {};
}

TCampoArquivo TDialetoItauCnab240::TotalLote(const QString& modalidade)
{
    return FormaTributo(modalidade) == TFormaTributo::Nenhuma ? Cnab240Campos::TotalLote : CamposItau::TotalLoteTributos;
}

TLeiauteArquivoRemessa TDialetoItauCnab240::Leiaute()
{
    TLeiauteArquivoRemessa l = LeiauteCnab240(341);
    l.Lotes.ValorPorSegmento = {{QStringLiteral("O"), CamposItau::ValorPagamentoO}};
    l.Lotes.ValorDetalhe = ValorDetalhe;
    l.Lotes.TotalLote = TotalLote;
    return l;
}
