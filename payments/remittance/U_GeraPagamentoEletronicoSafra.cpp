#include "payments/remittance/U_GeraPagamentoEletronicoSafra.h"

#include "payments/remittance/EnvioPagamentoBanco.h"
#include "payments/remittance/LinhaRemessa.h"
#include "payments/remittance/RegistroRemessa.h"
#include "payments/remittance/U_RemessaPagamento.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"

using namespace Remessa;

namespace {

const QString kTag = QStringLiteral("/*PRG #7326*/");


// Positions 80-89: the first 10 characters of the title number without its first "-" and
// its first "/".
QString numeroTitulo(const QString& numero) { return B(SemPrimeiroHifenEBarra(numero.left(10)), 10); }

// The payee is the favoured party when the item names one, else the supplier.
bool comFavorecido(const TLinhaRemessa& item) { return !item.Nulo("RAZAO_SOCIAL_FAVORECIDO"_col); }

QString nomeFavorecido(const TLinhaRemessa& item)
{
    return Nome(comFavorecido(item) ? item.Texto("RAZAO_SOCIAL_FAVORECIDO"_col) : item.Texto("RAZAO_SOCIAL_FORNECEDOR"_col), 30);
}

// The payee's CNPJ (14 digits) or CPF right-aligned with zeros: the whole number, check digits
// included.
QString inscricaoFavorecido(const TLinhaRemessa& item)
{
    return Z(Digitos(comFavorecido(item) ? item.Texto("CNPJ_FAVORECIDO"_col) : item.Texto("CGC_FORNECEDOR"_col)), 14);
}

// 361-383 of every detail: payment date, the amount paid, the currency.
void dataEValor(TRegistroRemessa& r, const QString& data, const Currency& bruto)
{
    r.Campo(361, 366, data, "data do pagamento")
        .Campo(Safra::ValorPagamento, Centavos(bruto, 13), "valor do pagamento")
        .Campo(380, 383, B(QStringLiteral("R$"), 4));
}

// 248-383 of a credit or a cheque: no boleto amounts, the payee, the payment.
void favorecidoDataEValor(TRegistroRemessa& r, const QString& nome, const QString& data, const Currency& bruto)
{
    r.Campo(248, 263, Zeros(16)).Campo(264, 293, nome, "nome do favorecido").Campo(294, 347, Brancos(54)).Campo(348, 360, Zeros(13));
    dataEValor(r, data, bruto);
}

void validaLinha(TEnvioPagamentoBanco& envio, TSenhaPagamentoBanco& senha)
{
    GravaLogLinha(envio, senha, InconsistenciasSafra(TLinhaDataSet(*envio.Q_Arquivo)));
}

void gravaRegistros(TEnvioPagamentoBanco& envio, TSenhaPagamentoBanco& senha)
{
    const QDate hoje = AgoraRemessa().date();
    const TLinhaDataSet pagamento(*envio.Q_Pagamento);
    const TLinhaDataSet parametro(*envio.Q_Parametro);
    const TLinhaDataSet item(*envio.Q_Arquivo);
    TQuery& q = *envio.Q_Arquivo;
    const QDate dataPagamento = pagamento.Data("DATA_PAGAMENTO"_col);

    ArquivoRemessa.WriteLine(RegistroHeaderSafra(parametro, pagamento, hoje));
    int registro = 1;
    senha.ValorTotalGerado = Currency();
    QuantidadeDetalhes = 0;
    TValoresTitulo somasBoletos;
    q.First();
    senha.ValorTotalPagamento = item.Valor("VALOR_TOTAL"_col);
    for (; !q.Eof(); q.Next()) {
        ++registro;
        const TValoresTitulo valores = ValoresItemSafra(item, dataPagamento, hoje);
        senha.ValorTotalGerado += item.Valor("VALOR_BRUTO"_col);
        if (GrupoModalidadeSafra(item.Aparado("MODALIDADE_PAGAMENTO"_col)) == TGrupoSafra::Boleto) {
            somasBoletos.Acrescimos += valores.Acrescimos;
            somasBoletos.Deducoes += valores.Deducoes;
        }
        ArquivoRemessa.WriteLine(RegistroDetalheSafra(item, parametro, valores, registro));
        QuantidadeDetalhes += 1;
    }
    ++registro;
    ArquivoRemessa.WriteLine(RegistroTrailerSafra(senha.ValorTotalGerado, somasBoletos, registro));
}

}  // namespace

TGrupoSafra GrupoModalidadeSafra(const QString& m)
{
    if (m == u"CC" || m == u"DOC" || m == u"TED")
        return TGrupoSafra::Credito;
    if (m == u"CHQ")
        return TGrupoSafra::Cheque;
    if (m == u"COB" || m == u"CAB")
        return TGrupoSafra::Boleto;
    return TGrupoSafra::Nenhum;
}

TFamiliaModalidade FamiliaSafra(const QString& m)
{
    switch (GrupoModalidadeSafra(m)) {
    case TGrupoSafra::Credito:
        if (m == u"DOC")
            return TFamiliaModalidade::Doc;
        return m == u"CC" ? TFamiliaModalidade::Credito : TFamiliaModalidade::Ted;
    case TGrupoSafra::Boleto: return TFamiliaModalidade::Boleto;
    case TGrupoSafra::Cheque:
    case TGrupoSafra::Nenhum: break;  // a code without record is refused by the writer's own check
    }
    return TFamiliaModalidade::Ordem;
}

QStringList InconsistenciasSafra(const TLinhaRemessa& item)
{
    // Every row, transfers too: a row the layout has no record for would be written as something else.
    const QString m = item.Aparado("MODALIDADE_PAGAMENTO"_col);
    if (m.isEmpty())
        return {QStringLiteral("Modalidade de pagamento inválida ou não preenchida!")};
    if (GrupoModalidadeSafra(m) == TGrupoSafra::Nenhum)
        return {QStringLiteral("Modalidade de pagamento \"%1\" não tem registro no leiaute Safra (use CC, DOC, TED, CHQ, COB ou CAB)!")
                    .arg(m)};
    return {};
}

TValoresTitulo ValoresItemSafra(const TLinhaRemessa& item, const QDate& dataPagamento, const QDate& hoje)
{
    TRegraValoresTitulo regra;
    regra.BoletoSemValorSemAjustes = true;
    regra.ModalidadesBoleto = {QStringLiteral("COB"), QStringLiteral("CAB")};
    return AjustaAoDocumento(CalculaValoresTitulo(item, dataPagamento, hoje, regra), item, regra);
}

QString RegistroHeaderSafra(const TLinhaRemessa& p, const TLinhaRemessa& pagamento, const QDate& hoje)
{
    TRegistroRemessa r(QStringLiteral("header do arquivo Safra"), Safra::TamanhoRegistro);
    r.Campo(Safra::TipoRegistro, QStringLiteral("0"))
        .Campo(2, 2, QStringLiteral("1"), "código da remessa")
        .Campo(3, 9, QStringLiteral("REMESSA"))
        .Campo(10, 11, QStringLiteral("11"), "código do serviço")
        .Campo(12, 26, QStringLiteral("PAGTOS FORNECED"))
        .Campo(27, 34, Z(p.Texto("IDENTIFICACAO_EMPRESA"_col), 8), "código da empresa")
        .Campo(35, 35, QStringLiteral("S"))
        .Campo(36, 37, Brancos(2))
        .Campo(38, 44, Z(p.Texto("CODIGO_AGENCIA"_col), 7), "agência da empresa")
        .Campo(45, 46, Brancos(2))
        .Campo(47, 76, Nome(p.Texto("RAZAO_SOCIAL_EMPRESA"_col), 30), "nome da empresa")
        .Campo(77, 79, Z(p.Texto("CODIGO_BANCO"_col), 3), "código do banco")
        .Campo(80, 94, Nome(p.Texto("BANCO"_col), 15), "nome do banco")
        .Campo(95, 100, DataDDMMAA(hoje), "data de gravação")
        .Campo(101, 387, Brancos(287))
        .Campo(388, 388, QStringLiteral("S"))
        .Campo(Safra::NumeroPagamento, Z(pagamento.Texto("NUMERO_PAGAMENTO"_col), 6), "número da remessa")
        .Campo(Safra::NumeroRegistro, QStringLiteral("000001"), "número do registro");
    return r.Texto();
}

QString RegistroDetalheSafra(const TLinhaRemessa& item, const TLinhaRemessa& p, const TValoresTitulo& valores, int numeroRegistro)
{
    const QString modalidade = item.Texto("MODALIDADE_PAGAMENTO"_col);
    const TGrupoSafra grupo = GrupoModalidadeSafra(modalidade.trimmed());
    if (grupo == TGrupoSafra::Nenhum)
        throw Exception(QStringLiteral("Modalidade de pagamento \"%1\" não tem registro no leiaute Safra (item %2)!")
                            .arg(modalidade.trimmed(), item.Aparado("SEQUENCIAL_ITEM_PAGAMENTO"_col)));
    const bool credito = grupo == TGrupoSafra::Credito;
    const Currency bruto = item.Valor("VALOR_BRUTO"_col);
    const QString tipoPessoa = comFavorecido(item) ? item.Texto("TIPO_PESSOA_FAVORECIDO"_col) : item.Texto("TIPO_PESSOA"_col);

    TRegistroRemessa r(QStringLiteral("detalhe Safra do item %1 (registro %2)").arg(item.Aparado("SEQUENCIAL_ITEM_PAGAMENTO"_col)).arg(numeroRegistro),
                       Safra::TamanhoRegistro);
    r.Campo(Safra::TipoRegistro, QStringLiteral("1"))
        .Campo(2, 3, Z(p.Texto("TIPO_INSCRICAO_EMPRESA"_col), 2), "tipo de inscrição da empresa")
        .Campo(4, 17, Z(p.Texto("CNPJ_EMPRESA"_col), 14), "CNPJ da empresa")
        .Campo(18, 25, Z(p.Texto("IDENTIFICACAO_EMPRESA"_col), 8), "código da empresa")
        .Campo(26, 28, Brancos(3))
        .Campo(29, 35, Z(p.Texto("CODIGO_AGENCIA"_col), 7), "agência da empresa")
        .Campo(36, 37, Brancos(2))
        .Campo(Safra::TipoItem, Corta(item.Texto("TIPO"_col), 1), "tipo do item")
        .Campo(Safra::NumeroItem, Z(item.Aparado("SEQUENCIAL_ITEM_PAGAMENTO"_col), 24), "número do item")
        .Campo(Safra::InscricaoFavorecido, inscricaoFavorecido(item), "CNPJ/CPF do favorecido")
        .Campo(77, 79, B(Maiusculas(SemAcentos(item.Texto("TIPO_DOCUMENTO"_col))), 3), "tipo de documento")
        .Campo(80, 89, numeroTitulo(item.Texto("NUMERO_TITULO"_col)), "número do título")
        .Campo(90, 90, QStringLiteral("1"))
        .Campo(91, 106, Brancos(16))
        .Campo(107, 107, credito ? TipoPessoa(tipoPessoa) : Brancos(1), "tipo do favorecido")
        .Campo(108, 108, QStringLiteral("C"))
        .Campo(109, 110, Z(item.Texto("INDICATIVO_FORMA_PAGAMENTO"_col), 2), "forma de pagamento")
        .Campo(111, 120, Z(item.Texto("SEQUENCIAL_TITULO_PAGAR"_col), 10), "número do título a pagar")
        .Campo(121, 126, DataDDMMAA(item.Data("DATA_VENCIMENTO_SEM_FORMATO"_col)), "vencimento")
        // Credits and cheques carry the amount paid; a boleto its document value.
        .Campo(Safra::ValorNominal,
               Centavos(grupo == TGrupoSafra::Boleto ? bruto - valores.Acrescimos + valores.Deducoes : bruto, 13),
               "valor nominal")
        .Campo(Safra::Modalidade, B(Corta(modalidade, 3), 3), "modalidade");

    const QString nome = nomeFavorecido(item);
    const QString dataPagamento = DataDDMMAA(item.Data("DATA_PAGAMENTO_SEM_FORMATO"_col));
    switch (grupo) {
    case TGrupoSafra::Credito:
        r.Campo(143, 145, Z(item.Texto("CODIGO_BANCO_FORNECEDOR"_col), 3), "banco do favorecido")
            .Campo(146, 152, Z(item.Texto("CODIGO_AGENCIA_FORNECEDOR"_col), 7), "agência do favorecido")
            .Campo(153, 155, Zeros(3))
            .Campo(156, 165, Z(item.Texto("CONTA_CORRENTE"_col), 10), "conta do favorecido")
            .Campo(166, 185, Brancos(20))
            .Campo(186, 192, Z(p.Texto("CODIGO_AGENCIA"_col), 7), "agência da empresa")
            .Campo(193, 208, Brancos(16))
            .Campo(209, 216, Z(item.Texto("CODIGO_ISPB"_col), 8), "ISPB do banco do favorecido")
            .Campo(217, 247, Brancos(31));
        favorecidoDataEValor(r, nome, dataPagamento, bruto);
        r.Campo(384, 391, Brancos(8))
            .Campo(392, 392, B(Corta(item.Texto("DIGITO_AGENCIA_FORNECEDOR"_col), 1), 1), "dígito da agência do favorecido")
            .Campo(393, 394, Brancos(2));
        break;
    case TGrupoSafra::Cheque:
        r.Campo(143, 165, Zeros(23))
            .Campo(166, 185, Brancos(20))
            .Campo(186, 192, Zeros(7))
            .Campo(193, 247, Brancos(55));
        favorecidoDataEValor(r, nome, dataPagamento, bruto);
        r.Campo(384, 394, Brancos(11));
        break;
    case TGrupoSafra::Boleto:
    case TGrupoSafra::Nenhum: {
        const QString nosso = item.Texto("NOSSO_NUMERO"_col);
        r.Campo(143, 145, Z(item.Texto("CODIGO_BANCO_FORNECEDOR"_col), 3), "banco do boleto")
            .Campo(146, 165, Zeros(20))
            .Campo(166, 185, Brancos(20))
            .Campo(186, 192, Z(p.Texto("CODIGO_AGENCIA"_col), 7), "agência da empresa")
            .Campo(193, 208, Z(nosso.mid(15), 16), "nosso número")
            .Campo(209, 247, Brancos(39))
            .Campo(248, 250, Z(item.Texto("CODIGO_BANCO_FORNECEDOR"_col), 3), "banco do boleto")
            .Campo(Safra::DeducoesBoleto, Centavos(valores.Deducoes, 13), "descontos")
            .Campo(264, 293, nome, "nome do favorecido")
            .Campo(294, 303, Brancos(10))
            .Campo(304, 347, Z(item.Texto("CODIGO_BARRA_BOLETO"_col), 44), "código de barras")
            .Campo(Safra::AcrescimosBoleto, Centavos(valores.Acrescimos, 13), "acréscimos");
        dataEValor(r, dataPagamento, bruto);
        r.Campo(384, 394, Brancos(11));
        break;
    }
    }
    r.Campo(Safra::NumeroRegistro, Contador(numeroRegistro, 6), "número do registro");
    return r.Texto();
}

QString RegistroTrailerSafra(const Currency& total, const TValoresTitulo& somas, int numeroRegistro)
{
    TRegistroRemessa r(QStringLiteral("trailer do arquivo Safra"), Safra::TamanhoRegistro);
    r.Campo(Safra::TipoRegistro, QStringLiteral("9"))
        .Campo(2, 124, Brancos(123))
        .Campo(Safra::ValorTotal, Centavos(total, 15), "valor total")
        .Campo(140, 248, Brancos(109))
        .Campo(Safra::TotalAcrescimos, Centavos(somas.Acrescimos, 15), "soma dos acréscimos")
        .Campo(264, 345, Brancos(82))
        .Campo(Safra::TotalDeducoes, Centavos(somas.Deducoes, 15), "soma dos descontos")
        .Campo(361, 364, Brancos(4))
        .Campo(Safra::ValorTotalPagamentos, Centavos(total, 15), "valor total")
        .Campo(380, 394, Brancos(15))
        .Campo(Safra::NumeroRegistro, Contador(numeroRegistro, 6), "número do registro");
    return r.Texto();
}

TLeiauteArquivoRemessa LeiauteSafra()
{
    TLeiauteArquivoRemessa l;
    l.Nome = QStringLiteral("Safra 400");
    l.TipoRegistro = Safra::TipoRegistro;
    l.TamanhoPadrao = Safra::TamanhoRegistro;
    l.TipoHeader = QStringLiteral("0");
    l.TipoTrailer = QStringLiteral("9");
    l.TiposDetalhe = {QStringLiteral("1")};
    l.NumeroRegistro = Safra::NumeroRegistro;
    l.Contagens = {{Safra::NumeroRegistro, {}}};
    // Additions and deductions are zeros outside boleto payments, so every detail adds up.
    l.Totais = {{Safra::ValorTotal, Safra::ValorPagamento, QStringLiteral("1")},
                {Safra::ValorTotalPagamentos, Safra::ValorPagamento, QStringLiteral("1")},
                {Safra::TotalAcrescimos, Safra::AcrescimosBoleto, QStringLiteral("1")},
                {Safra::TotalDeducoes, Safra::DeducoesBoleto, QStringLiteral("1")}};
    l.ContagemTitulos = TLeiauteArquivoRemessa::TContagemTitulos::LinhasMenosDois;
    return l;
}

TEscritorRemessa EscritorSafra()
{
    TEscritorRemessa e;
    e.TagPrograma = kTag;
    e.Familia = [](const TLinhaRemessa& l) { return FamiliaSafra(l.Aparado("MODALIDADE_PAGAMENTO"_col)); };
    e.ValidaLinha = validaLinha;
    e.GravaRegistros = gravaRegistros;
    return e;
}

void GeraPagamentoEletronicoSafra(TEnvioPagamentoBanco** envio, TSenhaPagamentoBanco* senha)
{
    ExecutaRemessa(envio, senha, EscritorSafra());
}
