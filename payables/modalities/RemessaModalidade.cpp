#include "payables/modalities/RemessaModalidade.h"

#include "payments/cnab240/DialetoBradescoCnab240.h"
#include "payments/cnab240/DialetoBrasilCnab240.h"
#include "payments/cnab240/DialetoGenericoCnab240.h"
#include "payments/cnab240/DialetoHsbcCnab240.h"
#include "payments/cnab240/DialetoItauCnab240.h"
#include "payments/cnab240/DialetoRealCnab240.h"
#include "payments/cnab240/DialetoSantanderCnab240.h"
#include "payments/cnab240/RegrasCnab240.h"
#include "payments/remittance/LinhaRemessa.h"
#include "payments/remittance/U_GeraPagamentoEletronicoBradesco.h"
#include "payments/remittance/U_GeraPagamentoEletronicoCitiBank.h"
#include "payments/remittance/U_GeraPagamentoEletronicoSafra.h"
#include "payments/remittance/U_GeraPagamentoEletronicoUnibanco.h"
#include "payments/remittance/U_RemessaPagamento.h"

#include <memory>

namespace {

// A CNAB 240 dialect's families and options, the dialect kept alive with the rule.
TRegraRemessaModalidade regraDoDialeto(std::shared_ptr<const TDialetoCnab240> dialeto)
{
    TRegraRemessaModalidade r;
    r.Conhecida = true;
    r.Opcoes.RefazCodigoBarrasSemValor = dialeto->RefazCodigoBarrasSemValor();
    r.Opcoes.BoletoComInscricao = dialeto->BoletoComInscricao();
    r.Familia = [dialeto](const TLinhaRemessa& l) { return dialeto->Familia(l.Aparado("MODALIDADE_PAGAMENTO")); };
    r.SemRegistro = [dialeto](const QString& modalidade) { return Cnab240::ModalidadeSemRegistro(*dialeto, modalidade); };
    return r;
}

TRegraRemessaModalidade regraDoEscritor(const TEscritorRemessa& e)
{
    TRegraRemessaModalidade r;
    r.Conhecida = bool(e.Familia);
    r.Familia = e.Familia;
    r.Opcoes.UsaFavorecido = e.UsaFavorecido;
    r.Opcoes.RefazCodigoBarrasSemValor = e.RefazCodigoBarrasSemValor;
    r.Opcoes.BoletoComInscricao = e.BoletoComInscricao;
    return r;
}

// NVL over the three sources, as the payables query chains them.
QVariant primeiroValor(std::initializer_list<QVariant> valores)
{
    for (const QVariant& v : valores)
        if (!v.isNull())
            return v;
    return QVariant();
}

}  // namespace

TRegraRemessaModalidade RegraRemessaDaExportacao(const QString& exportacao, int codigoBanco)
{
    const QString nome = exportacao.trimmed().toLower();
    const QString prefixo = QStringLiteral("ex_gera_pagamento_eletronico_");
    if (!nome.startsWith(prefixo))
        return {};
    const QString banco = nome.mid(prefixo.size());
    if (banco == u"bradesco")
        return regraDoEscritor(EscritorPagfor(TVersaoPagfor::Primeira));
    if (banco == u"bradesco_v2")
        return regraDoEscritor(EscritorPagfor(TVersaoPagfor::Segunda));
    if (banco == u"citibank")
        return regraDoEscritor(EscritorCitiBank());
    if (banco == u"safra")
        return regraDoEscritor(EscritorSafra());
    if (banco == u"unibanco")
        return regraDoEscritor(EscritorUnibanco());
    if (banco == u"bradescocnab240")
        return regraDoDialeto(std::make_shared<TDialetoBradescoCnab240>());
    if (banco == u"itau")
        return regraDoDialeto(std::make_shared<TDialetoItauCnab240>());
    if (banco == u"brasil")
        return regraDoDialeto(std::make_shared<TDialetoBrasilCnab240>());
    if (banco == u"real")
        return regraDoDialeto(std::make_shared<TDialetoRealCnab240>());
    if (banco == u"hsbc")
        return regraDoDialeto(std::make_shared<TDialetoHsbcCnab240>());
    if (banco == u"santander")
        return regraDoDialeto(std::make_shared<TDialetoSantanderCnab240>());
    if (banco == u"cnab240")
        return regraDoDialeto(std::make_shared<TDialetoGenericoCnab240>(codigoBanco));
    return {};
}

TLinhaValores LinhaRemessaModalidade(const TRegistroModalidade& m, const TRegistroModalidade& t, const TRegistroModalidade& f)
{
    TLinhaValores l;
    const auto coluna = [&](const char* nome, const QVariant& valor) { l.Define(QLatin1String(nome), valor); };
    const auto mt = [&](const char* campo) { return primeiroValor({m.Valor(QLatin1String(campo)), t.Valor(QLatin1String(campo))}); };
    const auto mtf = [&](const char* campo, const char* fornecedor) {
        return primeiroValor({m.Valor(QLatin1String(campo)), t.Valor(QLatin1String(campo)), f.Valor(QLatin1String(fornecedor))});
    };
    const qint64 banco = m.Inteiro(QStringLiteral("CODIGO_BANCO_MODALIDADE"));
    // For paying banks 399, 341 and 1 the supplier stands in for a favoured party not named.
    const bool fornecedorFavorece = banco == 399 || banco == 341 || banco == 1;
    const auto favorecido = [&](const char* campo, const char* fornecedor) {
        return fornecedorFavorece ? mtf(campo, fornecedor) : mt(campo);
    };
    coluna("TIPO", QStringLiteral("D"));
    coluna("SEQUENCIAL_TITULO_PAGAR", t.Valor(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")));
    coluna("NUMERO_TITULO", t.Valor(QStringLiteral("NUMERO_TITULO")));
    coluna("MODALIDADE_PAGAMENTO", mt("MODALIDADE_PAGAMENTO"));
    coluna("VALOR_BRUTO", QVariant::fromValue(m.Nulo(QStringLiteral("VALOR")) ? t.Dinheiro(QStringLiteral("VALOR")) : m.Dinheiro(QStringLiteral("VALOR"))));
    coluna("VALOR_DOCUMENTO", QVariant::fromValue(m.Dinheiro(QStringLiteral("VALOR_DOCUMENTO"))));
    coluna("CODIGO_BARRA_BOLETO", m.Valor(QStringLiteral("CODIGO_BARRA_BOLETO")));
    coluna("LINHA_DIGITAVEL_BOLETO", m.Valor(QStringLiteral("LINHA_DIGITAVEL_BOLETO")));
    coluna("FATOR_VENCIMENTO", mt("FATOR_VENCIMENTO"));
    coluna("DIGITO_CODIGO_BARRA", mt("DIGITO_CODIGO_BARRA"));
    coluna("CAMPO_LIVRE", mt("CAMPO_LIVRE"));
    coluna("CODIGO_BANCO_FORNECEDOR", mtf("CODIGO_BANCO_FORNECEDOR", "CODIGO_BANCO"));
    coluna("CODIGO_AGENCIA_FORNECEDOR", mtf("CODIGO_AGENCIA_FORNECEDOR", "CODIGO_AGENCIA"));
    coluna("DIGITO_AGENCIA_FORNECEDOR", mtf("DIGITO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA"));
    coluna("CONTA_CORRENTE", mtf("CONTA_CORRENTE_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR"));
    coluna("DIGITO_CONTA_CORRENTE", mtf("DIGITO_CONTA_FORNECEDOR", "DIGITO_CONTA_CORRENTE"));
    coluna("RAZAO_SOCIAL_FORNECEDOR", f.Valor(QStringLiteral("RAZAO_SOCIAL")));
    coluna("TIPO_PESSOA", f.Valor(QStringLiteral("TIPO_PESSOA")));
    coluna("CGC_FORNECEDOR", f.Valor(QStringLiteral("CGC")));
    coluna("RAZAO_SOCIAL_FAVORECIDO", favorecido("RAZAO_SOCIAL_FAVORECIDO", "RAZAO_SOCIAL"));
    coluna("TIPO_PESSOA_FAVORECIDO", favorecido("TIPO_PESSOA_FAVORECIDO", "TIPO_PESSOA"));
    coluna("CNPJ_FAVORECIDO", favorecido("CNPJ_CPF_FAVORECIDO", "CGC"));
    coluna("TIPO_CHAVE", primeiroValor({m.Valor(QStringLiteral("TIPO_CHAVE")), f.Valor(QStringLiteral("TIPO_CHAVE"))}));
    coluna("CHAVE_PIX", primeiroValor({m.Valor(QStringLiteral("CHAVE_PIX")), f.Valor(QStringLiteral("CHAVE_PIX"))}));
    coluna("PIX_QRCODE", m.Valor(QStringLiteral("PIX_QRCODE")));
    return l;
}

QStringList InconsistenciasRemessaModalidade(const TRegistroModalidade& linha, const TRegistroModalidade& titulo,
                                             const TRegistroModalidade& fornecedor, const QString& exportacao)
{
    const TRegraRemessaModalidade regra =
        RegraRemessaDaExportacao(exportacao, int(linha.Inteiro(QStringLiteral("CODIGO_BANCO_MODALIDADE"))));
    if (!regra.Conhecida)
        return {};
    const TLinhaValores l = LinhaRemessaModalidade(linha, titulo, fornecedor);
    QStringList r = InconsistenciasDoBanco(l, regra.Familia(l), regra.Opcoes);
    if (regra.SemRegistro)
        if (const QString semRegistro = regra.SemRegistro(l.Aparado("MODALIDADE_PAGAMENTO")); !semRegistro.isEmpty())
            r << semRegistro;
    return r;
}
