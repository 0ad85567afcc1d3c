#include "payments/cnab240/SegmentosCnab240.h"

#include "payments/cnab240/ModalidadesCnab240.h"
#include "payments/cnab240/RegrasCnab240.h"
#include "payments/remittance/LinhaRemessa.h"
#include "platform/core/Exception.h"
#include "boleto/engine/BolRotinas.h"
#include "shared/Rotinas.h"
#include "shared/U_KORVU.h"

namespace Cnab240 {

namespace M = ModalidadeCnab240;

TDescricaoRegistro DescricaoDetalhe(const TDetalheCnab240& d, const QString& segmento)
{
    return {QStringLiteral("segmento %1 do lote %2 (registro %3)"), segmento, d.Lote.NumeroLote, d.Sequencia};
}

TRegistroCnab240 IniciaDetalhe(const TDialetoCnab240& dialeto, const TDetalheCnab240& d, QChar segmento,
                               const QString& descricao, const QString& banco)
{
    TRegistroCnab240 r(DescricaoDetalhe(d, descricao));
    r.Campo(1, 3, banco.isEmpty() ? dialeto.CodigoBanco() : banco, "banco")
        .Campo(4, 7, Contador(d.Lote.NumeroLote, 4), "lote")
        .Campo(8, 8, QStringLiteral("3"))
        .Campo(9, 13, Contador(d.Sequencia, 5), "sequencial")
        .Campo(14, 14, QString(segmento));
    return r;
}

static QString Documento(const QString& documento, int n) { return Z(Corta(Digitos(documento), n), n); }

TPessoaCnab240 FavorecidoDaLinha(const TLinhaRemessa& l)
{
    const QString favorecido = l.Texto("RAZAO_SOCIAL_FAVORECIDO");
    if (!favorecido.trimmed().isEmpty())
        return {favorecido, l.Texto("TIPO_PESSOA_FAVORECIDO"), l.Texto("CNPJ_FAVORECIDO")};
    return {l.Texto("RAZAO_SOCIAL_FORNECEDOR"), l.Texto("TIPO_PESSOA"), l.Texto("CGC_FORNECEDOR")};
}

TPessoaCnab240 PagadorDaLinha(const TDetalheCnab240& d)
{
    const TLinhaRemessa& l = d.Linha;
    if (!Digitos(l.Texto("CNPJ_CPF_PAGADOR")).isEmpty())
        return {l.Texto("RAZAO_SOCIAL_PAGADOR"), l.Texto("TIPO_PESSOA_PAGADOR"), l.Texto("CNPJ_CPF_PAGADOR")};
    const TLinhaRemessa& p = *d.Contexto.Parametro;
    return {p.Texto("RAZAO_SOCIAL_EMPRESA"), p.Aparado("TIPO_INSCRICAO_EMPRESA") == u"01" ? QStringLiteral("F") : QStringLiteral("J"),
            p.Texto("CNPJ_EMPRESA")};
}

QString SegmentoA(const TDialetoCnab240& dialeto, const TDetalheCnab240& d)
{
    TRegistroCnab240 r = IniciaDetalhe(dialeto, d, u'A', QStringLiteral("A"));
    r.Campo(15, 17, QStringLiteral("000"), "movimento");
    dialeto.FavorecidoA(d, r);
    r.Campo(44, 73, Nome(FavorecidoDaLinha(d.Linha).Nome, 30), "favorecido")
        .Campo(74, 93, dialeto.SeuNumero(d), "seu número")
        .Campo(94, 101, Data(dialeto.DataPagamentoA(d)), "data do pagamento")
        .Campo(102, 104, dialeto.MoedaA(), "moeda")
        .Campo(105, 119, dialeto.IspbA(d), "ISPB")
        .Campo(Cnab240Campos::ValorPagamentoA, Centavos(d.Valores.Valor, 15), "valor do pagamento")
        .Campo(135, 154, Brancos(20), "nosso número")
        .Campo(155, 162, Zeros(8), "data real")
        .Campo(163, 177, Zeros(15), "valor real")
        .Campo(178, 229, dialeto.ComplementoA(d), "informações complementares")
        .Campo(230, 230, QStringLiteral("0"), "aviso")
        .Campo(231, 240, Brancos(10), "ocorrências");
    return r.Texto();
}

QString CodigoBarrasBoleto(const TLinhaRemessa& l, const QString& digito, const QString& fator, const Currency& valor)
{
    TRegistroRemessa r({QStringLiteral("código de barras do item %1"), l.Aparado("SEQUENCIAL_ITEM_PAGAMENTO")}, 44);
    r.Campo(1, 3, Z(l.Texto("CODIGO_BANCO_FORNECEDOR"), 3), "banco")
        .Campo(4, 4, QStringLiteral("9"), "moeda")
        .Campo(5, 5, digito, "dígito verificador")
        .Campo(6, 9, Z(fator, 4), "fator de vencimento")
        .Campo(10, 19, Centavos(valor, 10), "valor")
        .Campo(20, 44, B(Maiusculas(SemAcentos(l.Texto("CAMPO_LIVRE"))), 25), "campo livre");
    return r.Texto();
}

QString CodigoBarrasBoletoJ(const TLinhaRemessa& l, const QDate& vencimento, const Currency& valorPago)
{
    if (!l.Valor("VALOR_DOCUMENTO").IsZero())
        return CodigoBarrasBoleto(l, Z(Corta(l.Texto("DIGITO_CODIGO_BARRA"), 1), 1), l.Texto("FATOR_VENCIMENTO"),
                                  l.Valor("VALOR_DOCUMENTO"));
    QString codigo = CodigoBarrasBoleto(l, QStringLiteral("0"), FatorVencimento(vencimento), valorPago);
    codigo.replace(4, 1, QString::number(CalculaDigitoCodigoBarras(codigo)));
    return codigo;
}

QString EnderecoFornecedorB(const TLinhaRemessa& l)
{
    return Nome(l.Texto("BAIRRO_FORNECEDOR"), 15) + Nome(l.Texto("CIDADE_FORNECEDOR"), 20)
         + Z(Corta(FormataNumero8(l.Texto("CEP_FORNECEDOR")), 8), 8) + B(Maiusculas(l.Texto("UF_FORNECEDOR")), 2);
}

QString SegmentoB(const TDialetoCnab240& dialeto, const TDetalheCnab240& d)
{
    const TLinhaRemessa& l = d.Linha;
    const TPessoaCnab240 favorecido = FavorecidoDaLinha(l);
    TRegistroCnab240 r = IniciaDetalhe(dialeto, d, u'B', QStringLiteral("B"));
    r.Campo(15, 17, dialeto.TipoChaveB(d), "tipo da chave PIX")
        .Campo(18, 18, TipoPessoa(favorecido.TipoPessoa), "tipo de inscrição")
        .Campo(19, 32, Documento(favorecido.Documento, 14), "CNPJ/CPF do favorecido")
        .Campo(33, 62, dialeto.EnderecoB(d), "endereço");
    if (dialeto.InformacaoPixB(d))
        r.Campo(63, 127, B(l.Texto("INFORMACAO_PIX"), 65), "informação PIX");
    else
        r.Campo(63, 82, Brancos(20), "número e complemento").Campo(83, 127, EnderecoFornecedorB(l), "bairro, cidade, CEP e UF");
    r.Campo(128, 240, dialeto.FinalB(d), "complemento do segmento B");
    return r.Texto();
}

QString SegmentoJ(const TDialetoCnab240& dialeto, const TDetalheCnab240& d, bool pix)
{
    const TLinhaRemessa& l = d.Linha;
    TRegistroCnab240 r = IniciaDetalhe(dialeto, d, u'J', QStringLiteral("J"));
    r.Campo(15, 17, QStringLiteral("000"), "movimento")
        .Campo(Cnab240Campos::CodigoBarrasJ, pix ? Zeros(44) : dialeto.CodigoBarrasJ(d), "código de barras")
        .Campo(62, 91, Nome(FavorecidoDaLinha(l).Nome, 30), "cedente")
        .Campo(92, 99, Data(dialeto.VencimentoJ(d)), "vencimento")
        .Campo(100, 114, Centavos(dialeto.NominalJ(d, pix), 15), "valor nominal")
        .Campo(115, 129, Centavos(d.Valores.Deducoes, 15), "descontos e abatimentos")
        .Campo(130, 144, Centavos(dialeto.AcrescimosJ(d), 15), "mora e multa")
        .Campo(145, 152, Data(d.Contexto.DataPagamento), "data do pagamento")
        .Campo(Cnab240Campos::ValorPagamentoJ, Centavos(d.Valores.Valor, 15), "valor do pagamento")
        .Campo(168, 182, Zeros(15), "quantidade de moeda")
        .Campo(183, 202, dialeto.SeuNumero(d), "seu número")
        .Campo(203, 230, dialeto.FinalJ(d), "nosso número e moeda")
        .Campo(231, 240, Brancos(10), "ocorrências");
    return r.Texto();
}

QString SegmentoJ52(const TDialetoCnab240& dialeto, const TDetalheCnab240& d, bool pix)
{
    const TLinhaRemessa& l = d.Linha;
    const TPessoaCnab240 pagador = PagadorDaLinha(d);
    const TPessoaCnab240 beneficiario = FavorecidoDaLinha(l);
    TRegistroCnab240 r = IniciaDetalhe(dialeto, d, u'J', QStringLiteral("J-52"), dialeto.CodigoBancoJ52(d));
    r.Campo(15, 17, dialeto.ControleJ52(d, pix), "movimento")
        .Campo(Cnab240Campos::RegistroOpcionalJ, QStringLiteral("52"), "registro opcional")
        .Campo(20, 20, TipoPessoa(pagador.TipoPessoa), "tipo do pagador")
        .Campo(21, 35, Documento(pagador.Documento, 15), "CNPJ/CPF do pagador")
        .Campo(36, 75, Nome(pagador.Nome, 40), "pagador")
        .Campo(76, 76, TipoPessoa(beneficiario.TipoPessoa), "tipo do beneficiário")
        .Campo(77, 91, Documento(beneficiario.Documento, 15), "CNPJ/CPF do beneficiário")
        .Campo(92, 131, Nome(beneficiario.Nome, 40), "beneficiário");
    if (pix)
        r.Campo(132, 240, dialeto.PixJ52(d), "QR Code e chave PIX");
    else
        r.Campo(132, 132, TipoPessoa(l.Texto("TIPO_PESSOA_SACADOR")), "tipo do sacador")
            .Campo(133, 147, Documento(l.Texto("CNPJ_CPF_SACADOR"), 15), "CNPJ/CPF do sacador")
            .Campo(148, 187, Nome(l.Texto("RAZAO_SOCIAL_SACADOR"), 40), "sacador avalista")
            .Campo(188, 240, Brancos(53));
    return r.Texto();
}

static QString SegmentoComCorpo(const TDialetoCnab240& dialeto, const TDetalheCnab240& d, QChar segmento,
                                const TCorpoSegmento& corpo)
{
    TRegistroCnab240 r = IniciaDetalhe(dialeto, d, segmento, QString(segmento));
    r.Campo(15, 17, QStringLiteral("000"), "movimento");
    corpo(r);
    r.Campo(231, 240, Brancos(10), "ocorrências");
    return r.Texto();
}

QString SegmentoN(const TDialetoCnab240& dialeto, const TDetalheCnab240& d, const TCorpoSegmento& corpo)
{
    return SegmentoComCorpo(dialeto, d, u'N', corpo);
}

QString SegmentoO(const TDialetoCnab240& dialeto, const TDetalheCnab240& d, const TCorpoSegmento& corpo)
{
    return SegmentoComCorpo(dialeto, d, u'O', corpo);
}

void EmpresaCnab240(TRegistroCnab240& r, const TLinhaRemessa& p, const TContaEmpresa& conta)
{
    const QString digito = p.Texto("DIGITO_CONTA");
    r.Campo(18, 18, Contador(p.Inteiro("TIPO_INSCRICAO_EMPRESA"), 1), "tipo de inscrição da empresa")
        .Campo(19, 32, Z(Corta(Digitos(p.Texto("CNPJ_EMPRESA")), 14), 14), "CNPJ da empresa")
        .Campo(33, 52, conta.ComConvenio ? B(conta.Convenio, 20) : Brancos(20), "convênio")
        .Campo(53, 57, Z(Corta(p.Texto("CODIGO_AGENCIA"), 5), 5), "agência")
        .Campo(58, 58, conta.DigitoAgencia ? B(Corta(p.Texto("DIGITO_AGENCIA"), 1), 1) : Brancos(1), "dígito da agência")
        .Campo(59, 70, Z(Corta(p.Texto("NUMERO_CONTA"), 12), 12), "conta");
    if (conta.DoisDigitosConta)
        r.Campo(71, 71, B(Maiusculas(digito.mid(0, 1)), 1), "dígito da conta")
            .Campo(72, 72, B(Maiusculas(digito.mid(1, 1)), 1), "dígito da agência/conta");
    else
        r.Campo(71, 71, Brancos(1)).Campo(72, 72, Z(Maiusculas(Corta(digito, 1)), 1), "dígito da conta");
    r.Campo(73, 102, Nome(p.Texto("RAZAO_SOCIAL_EMPRESA"), 30), "nome da empresa");
}

void BancoGeracaoArquivo(TRegistroCnab240& r, const QString& nomeBanco, const TContextoCnab240& ctx)
{
    r.Campo(103, 132, nomeBanco, "nome do banco")
        .Campo(133, 142, Brancos(10))
        .Campo(143, 143, QStringLiteral("1"), "remessa")
        .Campo(144, 151, Data(ctx.Agora.date()), "data de geração")
        .Campo(152, 157, Hora(ctx.Agora), "hora de geração");
}

TRegistroCnab240 IniciaHeaderLote(const TDialetoCnab240& dialeto, const TLoteCnab240& lote, const QString& servico,
                                  const QString& versao)
{
    TRegistroCnab240 r(QStringLiteral("header do lote %1").arg(lote.NumeroLote));
    r.Campo(1, 3, dialeto.CodigoBanco())
        .Campo(4, 7, Contador(lote.NumeroLote, 4), "lote")
        .Campo(8, 8, QStringLiteral("1"))
        .Campo(9, 9, QStringLiteral("C"), "operação")
        .Campo(10, 11, servico, "tipo de serviço")
        .Campo(12, 13, Z(lote.Modalidade, 2), "forma de lançamento")
        .Campo(14, 16, versao, "versão do leiaute do lote")
        .Campo(17, 17, Brancos(1));
    return r;
}

TRegistroCnab240 IniciaTrailerLote(const TDialetoCnab240& dialeto, const TLoteCnab240& lote, int registros)
{
    TRegistroCnab240 r(QStringLiteral("trailer do lote %1").arg(lote.NumeroLote));
    r.Campo(1, 3, dialeto.CodigoBanco())
        .Campo(4, 7, Contador(lote.NumeroLote, 4), "lote")
        .Campo(8, 8, QStringLiteral("5"))
        .Campo(9, 17, Brancos(9))
        .Campo(18, 23, Contador(registros, 6), "quantidade de registros do lote");
    return r;
}

TRegistroCnab240 IniciaTrailerArquivo(const TDialetoCnab240& dialeto, int quantidadeLotes, int quantidadeRegistros)
{
    TRegistroCnab240 r(QStringLiteral("trailer do arquivo"));
    r.Campo(1, 3, dialeto.CodigoBanco())
        .Campo(4, 7, QStringLiteral("9999"))
        .Campo(8, 8, QStringLiteral("9"))
        .Campo(9, 17, Brancos(9))
        .Campo(Cnab240Campos::QuantidadeLotes, Contador(quantidadeLotes, 6), "quantidade de lotes")
        .Campo(Cnab240Campos::QuantidadeRegistros, Contador(quantidadeRegistros, 6), "quantidade de registros");
    return r;
}

QString TrailerLotePadrao(const TDialetoCnab240& dialeto, const TLoteCnab240& lote, const TTotaisLote& totais,
                          const QString& avisoDebito)
{
    TRegistroCnab240 r = IniciaTrailerLote(dialeto, lote, totais.Registros);
    r.Campo(Cnab240Campos::TotalLote, Centavos(totais.Total, 18), "somatória dos valores")
        .Campo(42, 59, Zeros(18), "quantidade de moedas")
        .Campo(60, 65, avisoDebito, "número do aviso de débito")
        .Campo(66, 240, Brancos(175));
    return r.Texto();
}

QString TrailerArquivoPadrao(const TDialetoCnab240& dialeto, int quantidadeLotes, int quantidadeRegistros)
{
    TRegistroCnab240 r = IniciaTrailerArquivo(dialeto, quantidadeLotes, quantidadeRegistros);
    r.Campo(30, 35, QStringLiteral("000000"), "quantidade de contas").Campo(36, 240, Brancos(205));
    return r.Texto();
}

void EnderecoEmpresaLote(TRegistroCnab240& r, const TLinhaRemessa& p, const QString& numero)
{
    r.Campo(103, 142, Brancos(40), "mensagem")
        .Campo(143, 172, Nome(p.Texto("ENDERECO"), 30), "endereço")
        .Campo(173, 177, numero, "número")
        .Campo(178, 192, Brancos(15), "complemento")
        .Campo(193, 212, Nome(p.Texto("CIDADE"), 20), "cidade")
        .Campo(213, 217, Z(p.Texto("CEP"), 5), "CEP")
        .Campo(218, 220, Z(p.Texto("COMPLEMENTO_CEP"), 3), "complemento do CEP")
        .Campo(221, 222, Nome(p.Texto("UF"), 2), "UF");
}

void InicioCorpoN(const TDialetoCnab240& dialeto, const TDetalheCnab240& d, TRegistroCnab240& r, const Currency& pago)
{
    r.Campo(18, 37, dialeto.SeuNumero(d), "seu número")
        .Campo(38, 57, Brancos(20), "nosso número")
        .Campo(58, 87, Nome(d.Linha.Texto("NOME_CONTRIBUINTE"), 30), "contribuinte")
        .Campo(88, 95, Data(d.Contexto.DataPagamento), "data do pagamento")
        .Campo(96, 110, Centavos(pago, 15), "valor do pagamento");
}

void TributoNFebraban(const TDialetoCnab240& dialeto, const TDetalheCnab240& d, TRegistroCnab240& r, bool codigosComZeros,
                      bool principalNominal)
{
    const TLinhaRemessa& l = d.Linha;
    const QString& m = d.Lote.Modalidade;
    const Currency pago = d.Valores.Valor;
    const Currency juros = l.Valor("VALOR_MORA") + l.Valor("VALOR_OUTRAS_ENTIDADES");
    // The nominal principal: with the fine, interest and other entities the form shows beside it,
    // it makes up the amount paid of 96-110.
    Currency valor = pago;
    if (principalNominal) {
        if (m == M::Gps)
            valor = pago - l.Valor("VALOR_OUTRAS_ENTIDADES");
        else if (m == M::Darj)
            valor = pago - l.Valor("VALOR_MORA") - l.Valor("MULTA");
        else
            valor = pago - l.Valor("MULTA") - juros;
    }
    auto numero = [&](const char* coluna, int n) { return Z(Corta(SemAcentos(Digitos(l.Texto(coluna))), n), n); };
    auto codigo = [&](const char* coluna, int n) {
        const QString texto = Corta(l.Texto(coluna), n);
        return codigosComZeros ? Z(texto, n) : B(texto, n);
    };
    r.Campo(111, 116, codigo("CODIGO_RECEITA_TRIBUTO", 6), "código da receita")
        .Campo(117, 118, Z(Corta(l.Texto("TIPO_CONTRIBUINTE"), 2), 2), "tipo de inscrição do contribuinte")
        .Campo(119, 132, Z(Corta(Digitos(l.Texto("ID_CONTRIBUINTE")), 14), 14), "inscrição do contribuinte");
    if (m == M::DarfNormal) {
        r.Campo(133, 134, B(Corta(m, 2), 2), "código do tributo")
            .Campo(135, 142, Z(Corta(l.Texto("EXERCICIO"), 8), 8), "período de apuração")
            .Campo(143, 159, codigo("NUMERO_REFERENCIA_TRIBUTO", 17), "número de referência")
            .Campo(160, 174, Centavos(valor, 15), "valor principal")
            .Campo(175, 189, Centavos(l.Valor("MULTA"), 15), "multa")
            .Campo(190, 204, Centavos(juros, 15), "juros e encargos")
            .Campo(205, 212, Data(l.Data("DATA_VENCIMENTO_SEM_FORMATO")), "vencimento")
            .Campo(213, 230, Brancos(18));
    } else if (m == M::Gps) {
        r.Campo(133, 134, B(Corta(m, 2), 2), "código do tributo")
            .Campo(135, 140, Z(Corta(l.Texto("EXERCICIO"), 6), 6), "competência")
            .Campo(141, 155, Centavos(valor, 15), "valor do tributo")
            .Campo(156, 170, Centavos(l.Valor("VALOR_OUTRAS_ENTIDADES"), 15), "outras entidades")
            .Campo(171, 185, Zeros(15), "atualização monetária")
            .Campo(186, 230, Brancos(45));
    } else if (m == M::DarfSimples) {
        r.Campo(133, 134, B(Corta(m, 2), 2), "código do tributo")
            .Campo(135, 142, Z(Corta(l.Texto("EXERCICIO"), 8), 8), "período de apuração")
            .Campo(143, 157, Centavos(l.Valor("VALOR_RECEITA_BRUTA_ACUMULADA"), 15), "receita bruta")
            .Campo(158, 164, Z(QString::number(PercentualReceita(valor, l.Valor("VALOR_RECEITA_BRUTA_ACUMULADA"))), 7),
                   "percentual sobre a receita")
            .Campo(165, 179, Centavos(valor, 15), "valor principal")
            .Campo(180, 194, Centavos(l.Valor("MULTA"), 15), "multa")
            .Campo(195, 209, Centavos(juros, 15), "juros e encargos")
            .Campo(210, 230, Brancos(21));
    } else if (m == M::Darj) {
        r.Campo(133, 140, numero("INSCRICAO_ESTADUAL_TRIBUTO", 8), "inscrição estadual")
            .Campo(141, 156, numero("NUMERO_TITULO", 16), "número do documento")
            .Campo(157, 171, Centavos(valor, 15), "valor da receita")
            .Campo(172, 186, Zeros(15), "acréscimo financeiro")
            .Campo(187, 201, Centavos(l.Valor("VALOR_MORA"), 15), "juros")
            .Campo(202, 216, Centavos(l.Valor("MULTA"), 15), "multa")
            .Campo(217, 224, Data(l.Data("DATA_VENCIMENTO_SEM_FORMATO")), "vencimento")
            .Campo(225, 230, Z(Corta(l.Texto("EXERCICIO"), 6), 6), "período de referência");
    } else if (m == M::GareIcms || m == M::GareDr || m == M::GareItcmd) {
        r.Campo(133, 134, Z(Corta(m, 2), 2), "código do tributo")
            .Campo(135, 142, Data(l.Data("DATA_VENCIMENTO_SEM_FORMATO")), "vencimento")
            .Campo(143, 154, numero("INSCRICAO_ESTADUAL_TRIBUTO", 12), "inscrição estadual")
            .Campo(155, 167, numero("CODIGO_DIVIDA_ATIVA", 13), "dívida ativa")
            .Campo(168, 173, Z(Corta(l.Texto("EXERCICIO"), 6), 6), "período de referência")
            .Campo(174, 186, numero("NUMERO_PARCELA_NOTIFICACAO", 13), "parcela ou notificação")
            .Campo(187, 201, Centavos(valor, 15), "valor da receita")
            .Campo(202, 215, Centavos(juros, 14), "juros")
            .Campo(216, 229, Centavos(l.Valor("MULTA"), 14), "multa")
            .Campo(230, 230, Brancos(1));
    } else {
        throw Exception(QStringLiteral("A modalidade \"%1\" não é um tributo do leiaute %2.").arg(m, dialeto.NomeLeiaute()));
    }
}

void CorpoOFebraban(const TDialetoCnab240& dialeto, const TDetalheCnab240& d, TRegistroCnab240& r, const QDate& vencimento,
                    const QDate& pagamento, const Currency& pago)
{
    const TLinhaRemessa& l = d.Linha;
    // The barcode as typed is reduced to its digits before it is cut to its field.
    r.Campo(18, 61, B(Corta(Digitos(l.Texto("CODIGO_BARRA_BOLETO")), 44), 44), "código de barras")
        .Campo(62, 91, Nome(l.Texto("RAZAO_SOCIAL_FAVORECIDO"), 30), "concessionária")
        .Campo(92, 99, Data(vencimento), "vencimento")
        .Campo(100, 107, Data(pagamento), "data do pagamento")
        .Campo(108, 122, Centavos(pago, 15), "valor do pagamento")
        .Campo(123, 142, dialeto.SeuNumero(d), "seu número")
        .Campo(143, 162, B(Corta(l.Texto("NOSSO_NUMERO"), 20), 20), "nosso número")
        .Campo(163, 230, Brancos(68));
}

QString SegmentoW(const TDialetoCnab240& dialeto, const TDetalheCnab240& d)
{
    const TLinhaRemessa& l = d.Linha;
    TRegistroCnab240 r = IniciaDetalhe(dialeto, d, u'W', QStringLiteral("W"));
    r.Campo(15, 15, QStringLiteral("1"), "registro complementar")
        .Campo(16, 16, QStringLiteral("1"), "uso das informações")
        .Campo(17, 96, Brancos(80), "informação complementar 1")
        .Campo(97, 176, Brancos(80), "informação complementar 2")
        .Campo(177, 178, QStringLiteral("01"), "identificador de tributo")
        .Campo(179, 184, B(Corta(l.Texto("CODIGO_RECEITA_TRIBUTO"), 6), 6), "código da receita")
        .Campo(185, 186, B(Corta(l.Texto("TIPO_CONTRIBUINTE"), 2), 2), "tipo de inscrição do contribuinte")
        .Campo(187, 200, B(Corta(LetrasDigitos(l.Texto("ID_CONTRIBUINTE")), 14), 14), "inscrição do contribuinte")
        .Campo(201, 216, B(Corta(l.Texto("ID_FGTS"), 16), 16), "identificador FGTS")
        .Campo(217, 225, Z(Corta(l.Texto("NUMERO_LACRE_CONECT_SOCIAL"), 9), 9), "lacre de conectividade")
        .Campo(226, 227, Z(Corta(l.Texto("DIGITO_LACRE_CONECT_SOCIAL"), 2), 2), "dígito do lacre")
        .Campo(228, 230, Brancos(3))
        .Campo(231, 240, Brancos(10), "ocorrências");
    return r.Texto();
}

QString TrailerLotePadrao(const TDialetoCnab240& dialeto, const TLoteCnab240& lote, const TTotaisLote& t)
{
    TRegistroCnab240 r(QStringLiteral("trailer do lote %1").arg(lote.NumeroLote));
    r.Campo(1, 3, dialeto.CodigoBanco())
        .Campo(4, 7, Contador(lote.NumeroLote, 4), "lote")
        .Campo(8, 8, QStringLiteral("5"))
        .Campo(9, 17, Brancos(9))
        .Campo(18, 23, Contador(t.Registros, 6), "quantidade de registros do lote")
        .Campo(Cnab240Campos::TotalLote, Centavos(t.Total, 18), "somatória dos valores")
        .Campo(42, 59, Zeros(18), "quantidade de moedas")
        .Campo(60, 65, QStringLiteral("000000"), "número do aviso de débito")
        .Campo(66, 240, Brancos(175));
    return r.Texto();
}

}  // namespace Cnab240
