/*
 * Answers the questions of the receivable detail form and of the save rules from plain arguments,
 * keeping no state between calls. PerfilEdicao reduces the way a title is opened to a profile, and
 * CamposDoPerfil turns that profile into the groups of fields left editable. The other functions
 * stand alone and cover interest and fine, the issue-date window and the limit of a supplier
 * advance.
 */
#include "receivables/register/TituloReceberDetalheRegras.h"

#include "platform/core/Currency.h"
#include "suitedb/packages/PkgFinanceiro.h"


namespace TituloReceberDetalhe {

TPerfil PerfilEdicao(bool inserindo, bool consulta, const QString& origem, bool usuarioPodeAlterar)
{
    if (inserindo)
        return pfAberto;
    if (consulta)
        return pfConsulta;
    const QString o = origem.trimmed().toUpper();
    if (o == u"F" || o == u"M")
        return pfIntegrado;
    if (o == u"P")
        return pfPrevisao;
    return usuarioPodeAlterar ? pfLiberado : pfBloqueado;
}

TCampos CamposDoPerfil(TPerfil perfil, bool adiantamento)
{
    TCampos c;
    switch (perfil) {
    case pfAberto:
        c.Identificacao = c.Datas = c.Botoes = c.Especie = c.Banco = true;
        c.Cliente = !adiantamento;
        break;
    case pfConsulta:
        c.Alterado = false;
        break;
    case pfIntegrado:
        c.Banco = true;
        break;
    case pfPrevisao:
        c.Identificacao = c.Datas = c.Botoes = c.Especie = c.Banco = true;
        break;
    case pfLiberado:
        c.Identificacao = c.Cliente = c.Datas = c.Botoes = c.Especie = c.Banco = true;
        break;
    // Every group stays false but Alterado stays true, which sets this apart from pfConsulta: here
    // the locks are to be applied, there the controls are left alone.
    case pfBloqueado:
        break;
    }
    return c;
}

bool PodeAlterarTitulo(const QString& alterarTitulo) { return alterarTitulo.trimmed() == u"1"; }

TMoraMulta MoraMulta(double valor, double mora, double multa, const QString& calculoMora, const QString& calculoMulta)
{
    TMoraMulta r;
    // With a value of 1000 and a mora of 0.5, the percentage method keeps 0.5 and the amount
    // method gives 5 a day.
    if (mora != 0) {
        r.DefineMora = true;
        r.MoraDiaria = suitedb::MoraReceberEmPercentual(calculoMora) ? mora : valor * mora / 100;
    }
    if (multa != 0) {
        r.DefineMulta = true;
        r.Multa = suitedb::MultaReceberEmPercentual(calculoMulta) ? multa : valor * multa / 100;
    }
    return r;
}

double TruncarValor(int casas, double valor)
{
    // A casas other than 4 counts as 2, so 12.3456 with 3 gives 12.34. Negative values also move
    // towards zero: -1.239 becomes -1.23.
    return Currency::FromDouble(valor, RoundingMode::TowardZero).RoundTo(casas == 4 ? 4 : 2, RoundingMode::TowardZero).ToDouble();
}

bool EmissaoPermitida(const QDate& emissao, const QDate& hoje, int dias)
{
    if (dias <= 0)
        return true;
    // With dias 5 and today the 10th, the 5th to the 10th pass; a missing date is refused.
    return emissao.isValid() && emissao >= hoje.addDays(-dias) && emissao <= hoje;
}

QString MensagemEmissao(const QDate& hoje, int dias)
{
    return QStringLiteral("Data de Emissão não permitida!\r Informe uma data entre %1 e %2")
        .arg(hoje.addDays(-dias).toString(QStringLiteral("dd/MM/yyyy")), hoje.toString(QStringLiteral("dd/MM/yyyy")));
}

bool UltrapassaAdiantamento(double valorTitulo, double valorTotal, double valorAdiantamento)
{
    // Reaching the limit exactly passes: against an advance of 100, 60 plus 40.004 is cut to
    // 100.00 and accepted, while 60 plus 40.50 is refused.
    return TruncarValor(2, valorTitulo + valorTotal) > TruncarValor(2, valorAdiantamento);
}

}  // namespace TituloReceberDetalhe
