/*
 * Rewrites a payment row when a form of payment is chosen on a bank's tab. AplicaFormaLancamento
 * finds the entry in the tab's list, writes its code and text, then hands the row to that bank's
 * function, which presets or empties dependent fields. Some of these functions decide by the
 * entry's position in the list, others by its code, so the order of the lists in
 * ListasModalidade.cpp is part of the logic here. The row is changed in place, while messages and
 * screen steps are collected in the returned result.
 */
#include "payables/modalities/FormasLancamentoModalidade.h"

#include <algorithm>

namespace formaslanc {

// The fields limpaConta empties and ForcaBancoFavorecido inspects. The bank code is left out, so a
// bank that was just forced survives the clearing of the account.
const QStringList kConta = {QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"), QStringLiteral("DIGITO_AGENCIA_FORNECEDOR"),
                            QStringLiteral("CONTA_CORRENTE_FORNECEDOR"), QStringLiteral("DIGITO_CONTA_FORNECEDOR")};

void limpa(TRegistroModalidade& l, std::initializer_list<const char*> campos)
{
    for (const char* c : campos)
        l.Limpa(QLatin1String(c));
}
void limpaConta(TRegistroModalidade& l)
{
    for (const QString& c : kConta)
        l.Limpa(c);
}
void semContribuinte(TRegistroModalidade& l) { limpa(l, {"TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE"}); }
void semInss(TRegistroModalidade& l) { limpa(l, {"CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"}); }
// Leaves the agency and its digit alone, unlike limpaConta.
void contaTextoVazio(TRegistroModalidade& l)
{
    l.Define(QStringLiteral("CONTA_CORRENTE_FORNECEDOR"), QString());
    l.Define(QStringLiteral("DIGITO_CONTA_FORNECEDOR"), QString());
}
void define(TRegistroModalidade& l, const char* campo, const QVariant& valor) { l.Define(QLatin1String(campo), valor); }

// Adds a message only when an account had to be emptied. The empty title selects the dialog's own,
// and false gives the information icon.
void forcaBanco(TRegistroModalidade& l, int banco, TResultadoFormaLancamento& r)
{
    const QString m = ForcaBancoFavorecido(l, banco);
    if (!m.isEmpty())
        r.Mensagens.append({m, QString(), false});
}

// Itaú and Bradesco CNAB 240: PIX by key (45) or by QR code (47).
void pix(TRegistroModalidade& l, const QString& codigo, const TContextoFormaLancamento& c)
{
    // The else branch takes any code other than 45, so callers test for 45 or 47 before calling.
    if (codigo == u"45") {
        // A key already in the row wins over the supplier's registered one.
        if (l.Vazio(QStringLiteral("CHAVE_PIX")))
            l.Define(QStringLiteral("CHAVE_PIX"), c.ChavePixFornecedor);
        if (l.Vazio(QStringLiteral("TIPO_CHAVE")))
            l.Define(QStringLiteral("TIPO_CHAVE"), c.TipoChaveFornecedor);
        // Payment by key needs no bank, account or QR code. The other branch keeps PIX_QRCODE and
        // drops the key instead, so a row does not carry both after a switch between the two.
        limpa(l, {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "PIX_QRCODE"});
        limpaConta(l);
    } else {
        limpa(l, {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "TIPO_CHAVE", "CHAVE_PIX"});
        limpaConta(l);
    }
}

TPassoTela passoForma(TPassoTela::Tipo acao, const char* controle, const QVariant& valor)
{
    TPassoTela p{acao, QLatin1String(controle), valor, -1, QString()};
    return p;
}

// The cases are positions in kFormasReal: 0 is code 01, 4 is code 11, 14 is code 27. An e of -1
// means no entry was chosen and matches no case.
void real(int e, const QString& codigo, TRegistroModalidade& l, const TContextoFormaLancamento& c, TResultadoFormaLancamento& r)
{
    semInss(l);
    // Defaults are limited to new rows so that stored choices survive an edit. They come before
    // the switch because entries override them: entry 5 (DARF Normal) turns purpose 20 into 22.
    if (c.Inserindo) {
        define(l, "TIPO_PESSOA_FAVORECIDO", QStringLiteral("F"));
        define(l, "TIPO_CONTRIBUINTE", 2);
        define(l, "FINALIDADE_DOC", QStringLiteral("20"));
    }
    const bool fgts = l.Inteiro(QStringLiteral("PAGAMENTO_FGTS")) == 1;
    switch (e) {
    case 0:
        forcaBanco(l, 356, r);
        semContribuinte(l);
        break;
    case 1:
        contaTextoVazio(l);
        semContribuinte(l);
        break;
    case 2: semContribuinte(l); break;
    case 3:
        // The bank is forced before the account text is blanked, because ForcaBancoFavorecido must
        // still see a typed account to report that it was removed.
        forcaBanco(l, 356, r);
        contaTextoVazio(l);
        semContribuinte(l);
        break;
    case 4:
        if (c.Inserindo)
            define(l, "FINALIDADE_DOC", fgts ? QStringLiteral("22") : QStringLiteral("98"));
        break;
    case 7:
        if (c.Inserindo) {
            define(l, "FINALIDADE_DOC", QStringLiteral("22"));
            define(l, "CODIGO_RECEITA_TRIBUTO", QStringLiteral("6106"));
            define(l, "VALOR_RECEITA_BRUTA_ACUMULADA", 0);
        }
        break;
    case 5: case 6: case 9: case 10: case 11: case 12:
        if (c.Inserindo)
            define(l, "FINALIDADE_DOC", QStringLiteral("22"));
        break;
    // Entries 13 to 16 write their purpose on existing rows too, unlike entries 4 to 12, which do
    // so on insertion.
    case 13: define(l, "FINALIDADE_DOC", QStringLiteral("22")); break;
    case 14:
        define(l, "FINALIDADE_DOC", QStringLiteral("22"));
        define(l, "NUMERO_PARCELA_NOTIFICACAO", QStringLiteral("5"));
        break;
    case 15: define(l, "FINALIDADE_DOC", QStringLiteral("98")); break;
    case 16:
        define(l, "FINALIDADE_DOC", QStringLiteral("98"));
        semContribuinte(l);
        break;
    case 17: case 18: semContribuinte(l); break;
    default: break;
    }
    Q_UNUSED(codigo);
    // Must follow the insertion defaults, since it removes the person type "F" they set. It covers
    // entries 5 to 14 (codes 16 to 27) and the case of no entry.
    if (e < 0 || (e >= 5 && e <= 14))
        limpa(l, {"RAZAO_SOCIAL_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO"});
}

void unibanco(int e, TRegistroModalidade& l, const TContextoFormaLancamento& c, TResultadoFormaLancamento& r)
{
    semInss(l);
    if (c.Inserindo) {
        define(l, "TIPO_PESSOA_FAVORECIDO", QStringLiteral("F"));
        define(l, "CODIGO_COMPENSACAO", QStringLiteral("5"));
    }
    // Positions 0 to 5 of kFormasUnibanco are credits and titles, which carry no taxpayer; 6 to 8
    // are the taxes, which set the taxpayer type below.
    if (e >= 0 && e <= 5)
        semContribuinte(l);
    switch (e) {
    case 0:
        if (c.Inserindo)
            define(l, "FINALIDADE_DOC", QStringLiteral("2"));
        break;
    case 1:
        if (c.Inserindo) {
            define(l, "FINALIDADE_DOC", QStringLiteral("2"));
            define(l, "CODIGO_COMPENSACAO", QStringLiteral("5"));
        }
        forcaBanco(l, 409, r);
        break;
    case 2:
        l.Limpa(QStringLiteral("FINALIDADE_DOC"));
        forcaBanco(l, 409, r);
        break;
    case 3:
        forcaBanco(l, 409, r);
        if (c.Inserindo)
            define(l, "FINALIDADE_DOC", QStringLiteral("7"));
        break;
    case 5: define(l, "FINALIDADE_DOC", QStringLiteral("9")); break;
    case 6:
    case 7:
    case 8:
        // On this tab's tax sheet the list is ContribuinteCpfUm, where "1" means CPF, not CNPJ.
        define(l, "TIPO_CONTRIBUINTE", QStringLiteral("1"));
        define(l, "FINALIDADE_DOC", QStringLiteral("6"));
        if (e == 6 && c.Inserindo)
            define(l, "CODIGO_RECEITA_TRIBUTO", QStringLiteral("6106"));
        break;
    default: break;
    }
}

void citibank(int e, TRegistroModalidade& l, const TContextoFormaLancamento& c)
{
    semInss(l);
    limpa(l, {"FINALIDADE_DOC", "CODIGO_COMPENSACAO"});
    if (c.Inserindo)
        define(l, "TIPO_PESSOA_FAVORECIDO", QStringLiteral("F"));
    // The administrative cheque is the one form that uses the branch.
    if (e >= 0 && e != 2)
        l.Limpa(QStringLiteral("CODIGO_FILIAL"));
}

// Decides by code, so it also works from the stored code when no entry was chosen; e only tells
// whether there was a choice.
void itau(int e, const QString& codigo, TRegistroModalidade& l, const TContextoFormaLancamento& c, TResultadoFormaLancamento& r)
{
    if (c.Inserindo) {
        define(l, "TIPO_PESSOA_FAVORECIDO", QStringLiteral("F"));
        define(l, "TIPO_CONTRIBUINTE", 2);
        define(l, "FINALIDADE_DOC", QStringLiteral("20"));
    }
    // A cheque (02) or a payment order (10) is not credited to an account.
    if (codigo == u"02" || codigo == u"10")
        limpaConta(l);
    const bool ehPix = codigo == u"45" || codigo == u"47";
    if (ehPix) {
        pix(l, codigo, c);
        r.Passos.append(passoForma(TPassoTela::Tipo::PaginaAtiva, "tbPIX", true));
        define(l, "FINALIDADE_DOC", QStringLiteral("20"));  // cxDBRG_itau_pix "Fornecedores"
    }
    if (codigo != u"16")
        semInss(l);
    // Sent for non-PIX entries too, so that leaving PIX shows the credit sheet again.
    if (e >= 0)
        r.Passos.append(passoForma(TPassoTela::Tipo::AbaVisivel, "TabCreditoCCItau", !ehPix));
}

void santander(int e, TRegistroModalidade& l, const TContextoFormaLancamento& c, TResultadoFormaLancamento& r)
{
    semInss(l);
    // Three outcomes: no lookup leaves the row's bank alone, a found bank is copied, and a lookup
    // without result writes 0. This has to precede the switch, because entry 0 compares the bank
    // with 33.
    if (c.ConsultouBancoSantander && !c.BancoSantander.isNull()) {
        l.Define(QStringLiteral("CODIGO_BANCO_FORNECEDOR"), c.BancoSantander);
        l.Define(QStringLiteral("BANCO_CREDITO"), c.NomeBancoSantander);
    } else if (c.ConsultouBancoSantander) {
        l.Define(QStringLiteral("CODIGO_BANCO_FORNECEDOR"), 0);
    }
    if (c.Inserindo)
        define(l, "FINALIDADE_DOC", QStringLiteral("20"));
    switch (e) {
    case 0:
        define(l, "CODIGO_COMPENSACAO", QStringLiteral("000"));
        // A lookup without result left 0, which also differs from 33. The user may then get two
        // messages: this one, and the one from forcaBanco if an account was emptied.
        if (l.Inteiro(QStringLiteral("CODIGO_BANCO_FORNECEDOR")) != 33) {
            r.Mensagens.append({QStringLiteral("Atenção !\n\nÉ necessário que o fornecedor, possua uma conta no Banco Santander para efetuar o pagamento!!"),
                                QStringLiteral(".:: Somente Transferência Bancária ::."), false});
            forcaBanco(l, 33, r);
        }
        break;
    case 1: define(l, "CODIGO_COMPENSACAO", QStringLiteral("700")); break;
    case 3: limpaConta(l); break;
    default: break;
    }
    // Positions 0 to 3 and 8 are codes 01, 03, 05, 10 and 20. With no entry chosen the warning can
    // appear too; it leaves the row unchanged.
    const bool permiteObservacao = e == 0 || e == 1 || e == 2 || e == 3 || e == 8;
    if (!permiteObservacao && !c.ObservacaoPagfor.trimmed().isEmpty())
        r.Mensagens.append({QStringLiteral("Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade selecionada não permite o "
                                           "envio.\nPor Favor verificar."),
                            QString(), true});
}

// Takes no position, so reordering kFormasBradescoCnab240 does not affect these rules.
void bradesco240(const QString& codigo, TRegistroModalidade& l, const TContextoFormaLancamento& c, TResultadoFormaLancamento& r)
{
    if (c.Inserindo) {
        define(l, "TIPO_PESSOA_FAVORECIDO", QStringLiteral("F"));
        define(l, "TIPO_CONTRIBUINTE", 2);
        define(l, "FINALIDADE_DOC", QStringLiteral("01"));
    }
    if (codigo == u"02")
        limpaConta(l);
    if (codigo == u"45" || codigo == u"47") {
        pix(l, codigo, c);
        r.Passos.append(passoForma(TPassoTela::Tipo::PaginaAtiva, "TabPix", true));
    }
    if (codigo != u"16")
        semInss(l);
}

void pagfor(const QString& codigo, TRegistroModalidade& l, const TContextoFormaLancamento& c)
{
    if (codigo == u"01") {
        l.Limpa(QStringLiteral("INSTRUCAO"));
        // "05" is "Outros" in the TipoDocumentoPagfor list.
        if (c.Inserindo)
            define(l, "TIPO_DOCUMENTO", QStringLiteral("05"));
    } else if (codigo == u"07" && c.Inserindo) {
        // "C" is the other-holder item of TitularidadePagfor; code 07 is TED CIP.
        define(l, "CAMPO_LIVRE", QStringLiteral("C"));
    }
}

void hsbc(int e, TRegistroModalidade& l, const TContextoFormaLancamento& c)
{
    if (e >= 0 && e <= 4)
        semInss(l);
    // Softer than forcaBanco: a different bank already in the row stays, and the account is not
    // touched.
    const auto banco399 = [&](const char* campo) {
        if (l.Vazio(QLatin1String(campo)))
            l.Define(QLatin1String(campo), 399);
    };
    switch (e) {
    case 0:
        if (c.Inserindo)
            define(l, "TIPO_CONTA", QStringLiteral("1"));
        banco399("CODIGO_BANCO_FORNECEDOR");
        break;
    case 1: case 4: case 5: banco399("CODIGO_BANCO_FORNECEDOR"); break;
    case 3:
        define(l, "TIPO_CONTA", QStringLiteral("2"));
        banco399("CODIGO_BANCO_FORNECEDOR");
        break;
    default: break;
    }
    if (e == 5)
        define(l, "FINALIDADE_DOC", 95);
    // Positions 6 and 7 are titles held at HSBC (30) and at other banks (31). The second removes a
    // leftover 399 but keeps any other bank.
    if (e == 6 || e == 7) {
        define(l, "TIPO_CONTA", QStringLiteral("1"));
        define(l, "FINALIDADE_DOC", 1);
        if (e == 6)
            banco399("CODIGO_BANCO_FORNECEDOR");
        else if (l.Inteiro(QStringLiteral("CODIGO_BANCO_FORNECEDOR")) == 399)
            l.Limpa(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    }
}

}  // namespace formaslanc

int IndiceFormaPorCodigo(TAbaModalidade aba, const QString& codigo)
{
    // Without this test an empty code would match the HSBC list's blank entry at position 8.
    if (codigo.isEmpty())
        return -1;
    const QList<TFormaLancamento>& f = FormasLancamento(aba);
    for (int i = 0; i < f.size(); ++i)
        if (f[i].Codigo == codigo)
            return i;
    return -1;
}

QString ForcaBancoFavorecido(TRegistroModalidade& linha, int banco)
{
    // Read before the new bank is written, or the old one would be lost. From bank 237 to 33 a
    // typed account is emptied; from a null bank it is kept, as nothing ties it to another bank.
    const bool outroBanco = !linha.Nulo(QStringLiteral("CODIGO_BANCO_FORNECEDOR")) && linha.Inteiro(QStringLiteral("CODIGO_BANCO_FORNECEDOR")) != banco;
    const bool contaInformada = std::any_of(formaslanc::kConta.cbegin(), formaslanc::kConta.cend(),
                                            [&](const QString& c) { return !linha.Texto(c).trimmed().isEmpty(); });
    linha.Define(QStringLiteral("CODIGO_BANCO_FORNECEDOR"), banco);
    if (!outroBanco || !contaInformada)
        return {};
    formaslanc::limpaConta(linha);
    // One arg call fills both %1 markers, padded to three digits: 33 appears as 033.
    return QStringLiteral("Esta forma de lançamento paga o favorecido no banco %1: a agência e a conta informadas para outro banco "
                          "foram apagadas. Informe a agência e a conta do favorecido no banco %1.")
        .arg(banco, 3, 10, QLatin1Char('0'));
}

TResultadoFormaLancamento AplicaFormaLancamento(TAbaModalidade aba, int entrada, TRegistroModalidade& linha,
                                                const TContextoFormaLancamento& contexto)
{
    TResultadoFormaLancamento r;
    const QList<TFormaLancamento>& formas = FormasLancamento(aba);
    // An entry out of range does not stop the work: the tab's rules run again on the stored code,
    // with e set to -1.
    const bool valida = entrada >= 0 && entrada < formas.size();
    // The HSBC list's blank entry changes nothing.
    if (valida && formas[entrada].Codigo.isEmpty())
        return r;
    QString codigo = linha.Texto(QStringLiteral("MODALIDADE_PAGAMENTO"));
    if (valida) {
        codigo = formas[entrada].Codigo;
        linha.Define(QStringLiteral("MODALIDADE_PAGAMENTO"), codigo);
        linha.Define(QStringLiteral("DESCRICAO_MODALIDADE"), formas[entrada].Texto);
    }
    const int e = valida ? entrada : -1;
    switch (aba) {
    case TAbaModalidade::Real: formaslanc::real(e, codigo, linha, contexto, r); break;
    case TAbaModalidade::Unibanco: formaslanc::unibanco(e, linha, contexto, r); break;
    case TAbaModalidade::Citibank: formaslanc::citibank(e, linha, contexto); break;
    case TAbaModalidade::Itau: formaslanc::itau(e, codigo, linha, contexto, r); break;
    case TAbaModalidade::Santander: formaslanc::santander(e, linha, contexto, r); break;
    case TAbaModalidade::BradescoCnab240: formaslanc::bradesco240(codigo, linha, contexto, r); break;
    // Pag-For is the one tab whose rules are skipped without a valid entry.
    case TAbaModalidade::Bradesco:
        if (valida)
            formaslanc::pagfor(codigo, linha, contexto);
        break;
    case TAbaModalidade::HSBC: formaslanc::hsbc(e, linha, contexto); break;
    // Banco do Brasil ends here with its code and text already written, since it has a list but no
    // field rules in this switch.
    default: break;
    }
    return r;
}
