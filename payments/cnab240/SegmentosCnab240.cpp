#include "payments/cnab240/SegmentosCnab240.h"

#include "payments/cnab240/LinhaCnab240.h"
#include "shared/Rotinas.h"

namespace Cnab240 {

QString DescricaoDetalhe(const TDetalheCnab240& d, const QString& segmento)
{
    return QStringLiteral("segmento %1 do lote %2 (registro %3)").arg(segmento).arg(d.Lote.NumeroLote).arg(d.Sequencia);
}

TRegistroCnab240 IniciaDetalhe(const TDialetoCnab240& dialeto, const TDetalheCnab240& d, QChar segmento,
                               const QString& descricao)
{
    TRegistroCnab240 r(DescricaoDetalhe(d, descricao));
    r.Campo(1, 3, dialeto.CodigoBanco(), "banco")
        .Campo(4, 7, Contador(d.Lote.NumeroLote, 4), "lote")
        .Campo(8, 8, QStringLiteral("3"))
        .Campo(9, 13, Contador(d.Sequencia, 5), "sequencial")
        .Campo(14, 14, QString(segmento));
    return r;
}

static QString Documento(const TLinhaCnab240& l, const char* coluna, int n)
{
    return Z(Corta(Digitos(l.Texto(coluna)), n), n);
}

QString SegmentoA(const TDialetoCnab240& dialeto, const TDetalheCnab240& d)
{
    const TLinhaCnab240& l = d.Linha;
    TRegistroCnab240 r = IniciaDetalhe(dialeto, d, u'A', QStringLiteral("A"));
    r.Campo(15, 17, QStringLiteral("000"), "movimento")
        .Campo(18, 43, dialeto.FavorecidoA(d), "banco, agência e conta do favorecido")
        .Campo(44, 73, Nome(l.Texto("RAZAO_SOCIAL_FAVORECIDO"), 30), "favorecido")
        .Campo(74, 93, dialeto.SeuNumero(d), "seu número")
        .Campo(94, 101, Data(dialeto.DataPagamentoA(d)), "data do pagamento")
        .Campo(102, 104, dialeto.MoedaA(), "moeda")
        .Campo(105, 119, dialeto.IspbA(d), "ISPB")
        .Campo(120, 134, Centavos(d.Valores.Valor, 15), "valor do pagamento")
        .Campo(135, 154, Brancos(20), "nosso número")
        .Campo(155, 162, Zeros(8), "data real")
        .Campo(163, 177, Zeros(15), "valor real")
        .Campo(178, 229, dialeto.ComplementoA(d), "informações complementares")
        .Campo(230, 230, QStringLiteral("0"), "aviso")
        .Campo(231, 240, Brancos(10), "ocorrências");
    return r.Texto();
}

QString EnderecoFornecedorB(const TLinhaCnab240& l)
{
    return Nome(l.Texto("BAIRRO_FORNECEDOR"), 15) + Nome(l.Texto("CIDADE_FORNECEDOR"), 20)
         + Z(Corta(FormataNumero8(l.Texto("CEP_FORNECEDOR")), 8), 8) + B(Maiusculas(l.Texto("UF_FORNECEDOR")), 2);
}

QString SegmentoB(const TDialetoCnab240& dialeto, const TDetalheCnab240& d)
{
    const TLinhaCnab240& l = d.Linha;
    TRegistroCnab240 r = IniciaDetalhe(dialeto, d, u'B', QStringLiteral("B"));
    r.Campo(15, 17, dialeto.TipoChaveB(d), "tipo da chave PIX")
        .Campo(18, 18, TipoPessoa(l.Texto("TIPO_PESSOA_FAVORECIDO")), "tipo de inscrição")
        .Campo(19, 32, Documento(l, "CNPJ_FAVORECIDO", 14), "CNPJ/CPF do favorecido")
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
    const TLinhaCnab240& l = d.Linha;
    TRegistroCnab240 r = IniciaDetalhe(dialeto, d, u'J', QStringLiteral("J"));
    r.Campo(15, 17, QStringLiteral("000"), "movimento")
        .Campo(18, 61, pix ? Zeros(44) : dialeto.CodigoBarrasJ(d), "código de barras")
        .Campo(62, 91, Nome(l.Texto("RAZAO_SOCIAL_FAVORECIDO"), 30), "cedente")
        .Campo(92, 99, Data(dialeto.VencimentoJ(d)), "vencimento")
        .Campo(100, 114, Centavos(dialeto.NominalJ(d, pix), 15), "valor nominal")
        .Campo(115, 129, Centavos(d.Valores.Deducoes, 15), "descontos e abatimentos")
        .Campo(130, 144, Centavos(dialeto.AcrescimosJ(d), 15), "mora e multa")
        .Campo(145, 152, Data(d.Contexto.DataPagamento), "data do pagamento")
        .Campo(153, 167, Centavos(d.Valores.Valor, 15), "valor do pagamento")
        .Campo(168, 182, Zeros(15), "quantidade de moeda")
        .Campo(183, 202, dialeto.SeuNumero(d), "seu número")
        .Campo(203, 230, dialeto.FinalJ(d), "nosso número e moeda")
        .Campo(231, 240, Brancos(10), "ocorrências");
    return r.Texto();
}

QString SegmentoJ52(const TDialetoCnab240& dialeto, const TDetalheCnab240& d, bool pix)
{
    const TLinhaCnab240& l = d.Linha;
    TRegistroCnab240 r = IniciaDetalhe(dialeto, d, u'J', QStringLiteral("J-52"));
    r.Campo(15, 17, dialeto.ControleJ52(d, pix), "movimento")
        .Campo(18, 19, QStringLiteral("52"), "registro opcional")
        .Campo(20, 20, TipoPessoa(l.Texto("TIPO_PESSOA_PAGADOR")), "tipo do pagador")
        .Campo(21, 35, Documento(l, "CNPJ_CPF_PAGADOR", 15), "CNPJ/CPF do pagador")
        .Campo(36, 75, Nome(l.Texto("RAZAO_SOCIAL_PAGADOR"), 40), "pagador")
        .Campo(76, 76, TipoPessoa(l.Texto("TIPO_PESSOA_FAVORECIDO")), "tipo do beneficiário")
        .Campo(77, 91, Documento(l, "CNPJ_FAVORECIDO", 15), "CNPJ/CPF do beneficiário")
        .Campo(92, 131, Nome(l.Texto("RAZAO_SOCIAL_FAVORECIDO"), 40), "beneficiário");
    if (pix)
        r.Campo(132, 240, dialeto.PixJ52(d), "QR Code e chave PIX");
    else
        r.Campo(132, 132, TipoPessoa(l.Texto("TIPO_PESSOA_SACADOR")), "tipo do sacador")
            .Campo(133, 147, Documento(l, "CNPJ_CPF_SACADOR", 15), "CNPJ/CPF do sacador")
            .Campo(148, 187, Nome(l.Texto("RAZAO_SOCIAL_SACADOR"), 40), "sacador avalista")
            .Campo(188, 240, Brancos(53));
    return r.Texto();
}

QString SegmentoN(const TDialetoCnab240& dialeto, const TDetalheCnab240& d, const QString& corpo)
{
    TRegistroCnab240 r = IniciaDetalhe(dialeto, d, u'N', QStringLiteral("N"));
    r.Campo(15, 17, QStringLiteral("000"), "movimento").Campo(18, 230, corpo, "tributo").Campo(231, 240, Brancos(10), "ocorrências");
    return r.Texto();
}

QString SegmentoO(const TDialetoCnab240& dialeto, const TDetalheCnab240& d, const QString& corpo)
{
    TRegistroCnab240 r = IniciaDetalhe(dialeto, d, u'O', QStringLiteral("O"));
    r.Campo(15, 17, QStringLiteral("000"), "movimento").Campo(18, 230, corpo, "conta ou tributo").Campo(231, 240, Brancos(10), "ocorrências");
    return r.Texto();
}

QString SegmentoW(const TDialetoCnab240& dialeto, const TDetalheCnab240& d)
{
    const TLinhaCnab240& l = d.Linha;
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

}  // namespace Cnab240
