// The rules of the return order entry as functions of their inputs.
#include "receivables/goodsreturn/RegrasPedidoDevolucao.h"

#include <cmath>

namespace RegrasPedidoDevolucao {

Currency ArredondaPreco(Currency valor) { return valor.RoundTo(2, RoundingMode::HalfToEven); }

QString MensagemPrecoMinimo(Currency preco)
{
    // The price is rounded as in the check, so the message names the very figure that was
    // compared. Only the number's decimal point is swapped: 7.5 becomes "7.50" and then "7,50".
    return QString::fromUtf8("Valor unitário não pode ser menor que %1 !").arg(ArredondaPreco(preco).ToPlain(2).replace(u'.', u','));
}

TResultadoPreco VerificaPreco(const TPrecoTabela& t, Currency valorUnitario, const QString& codigoProduto)
{
    TResultadoPreco r;
    const Currency unitario = ArredondaPreco(valorUnitario);
    // Fills the shared result and returns it, leaving the price and weight fields at their
    // defaults, since a refused price reports none.
    const auto recusa = [&r](const QString& mensagem) {
        r.Aceito = false;
        r.Mensagem = mensagem;
        return r;
    };
    // With a base table, PrecoMinimo is not compared at all. A released price replaces the
    // promotional one: with base 20,00 and promotion 18,00, a unit price of 18,50 passes while
    // nothing is released, but is refused against a released 19,00.
    if (t.TabelaPrecoBase != 0) {
        if (!t.ProdutoNaTabelaBase)
            return recusa(QStringLiteral("O Produto ") + codigoProduto + QString::fromUtf8(" não está informado na Tabela Base ")
                          + t.NumeroTabelaBase + QStringLiteral(" .Verifique!"));
        if (ArredondaPreco(t.PrecoBase) > unitario) {
            if (t.PrecoLiberado <= Currency()) {
                const Currency promocao = ArredondaPreco(t.PrecoPromocao);
                if (promocao <= Currency())
                    return recusa(MensagemPrecoMinimo(t.PrecoBase));
                if (unitario < promocao)
                    return recusa(MensagemPrecoMinimo(t.PrecoPromocao));
            } else if (ArredondaPreco(t.PrecoLiberado) > unitario) {
                return recusa(MensagemPrecoMinimo(t.PrecoLiberado));
            }
        }
    } else if (ArredondaPreco(t.PrecoMinimo) > unitario) {
        return recusa(MensagemPrecoMinimo(t.PrecoMinimo));
    }
    // Both unit values report the table's minimum, even when the base table decided and the
    // accepted price lies below it.
    r.Aceito = true;
    r.ValorUnitarioTabela = t.PrecoMinimo;
    r.ValorUnitarioMinimo = t.PrecoMinimo;
    r.PesoMinimoNegociado = t.PesoMinimoNegociado;
    return r;
}

bool ExcedeLimiteItens(int itensDepois, int limite) { return limite > 0 && itensDepois > limite; }

Currency ValorTotalItem(double quantidade, double pesoBruto, Currency valorUnitario, const QString& tipoUnidade)
{
    // For type "U", 3 units of 2.5 gross weight at 4.10 give 7.5 x 4.10 = 30.75. The factor
    // becomes Currency before the multiplication.
    const double fator = tipoUnidade == QStringLiteral("U") ? quantidade * pesoBruto : quantidade;
    return (Currency::FromDouble(fator) * valorUnitario).RoundTo(2);
}

TFechamento Fechamento(int itens, int itensZerados)
{
    // Tested first, so an empty order is never asked about.
    if (itens == 0)
        return TFechamento::ExcluiSemItens;
    if (itensZerados > 0)
        return TFechamento::PerguntaZerados;
    return TFechamento::Mantem;
}

TEstadoCampos EstadoCampos(const TEntradaEstado& e)
{
    TEstadoCampos c;
    c.PainelEquipe = e.FiltroDigitacao == QStringLiteral("E");
    // Any filter other than "E", an empty one included, selects the region panel.
    c.PainelRegiao = !c.PainelEquipe;
    // Items lock the table, but the customer's own table decides last: an order without the
    // customer's table keeps it editable even with items.
    c.TabelaPrecoEditavel = !e.TabelaDoCliente;
    c.CondicaoEditavel = e.Inserindo || e.VisualizarPedidos == 1;
    // Locked only for a typing representative under the team filter whose type is neither "S" nor
    // "G".
    c.RepresentanteEditavel = !(e.RepresentanteDigitando && c.PainelEquipe)
                              || e.TipoRepresentante == QStringLiteral("S") || e.TipoRepresentante == QStringLiteral("G");
    c.DescontoPromocional = e.DescontoPromocional == 1;
    c.DescontoFinanceiro = e.DescontoConcedido == 1;
    c.DescontoEspecial = e.PermiteDescontoEspecial == 1 && e.DescontoEspecial == 1;
    c.AbaDescontos = c.DescontoPromocional || c.DescontoFinanceiro || c.DescontoEspecial;
    return c;
}

}  // namespace RegrasPedidoDevolucao
