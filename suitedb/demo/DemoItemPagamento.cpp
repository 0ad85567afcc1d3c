/*
 * Builds and inserts the linked rows of one demo payable. The helpers turn literals into texts and
 * column pairs, and insereItem uses them to write the title, its modality row and the payment's
 * item, in that order, because the item names the keys of the other two. The payment itself is
 * only referred to by the key passed in.
 */
#include "suitedb/demo/DemoItemPagamento.h"

namespace suitedb::DemoPagamento {

QString s(const char* texto) { return QString::fromUtf8(texto); }
QPair<QString, QVariant> c(const char* coluna, const QVariant& valor) { return {QString::fromLatin1(coluna), valor}; }
QPair<QString, QVariant> c(const char* coluna, const char* valor) { return {QString::fromLatin1(coluna), s(valor)}; }

LinhaTabela mais(LinhaTabela a, const LinhaTabela& b)
{
    a += b;
    return a;
}

void comValorProprio(LinhaTabela& titulo, const LinhaTabela& extras)
{
    // The base VALOR goes before the extras are appended, so the row names that column once. With
    // t.valor 50 and VALOR 55 among the extras, the title holds 55 and its modality row 50.
    for (const auto& [coluna, valor] : extras)
        if (coluna == u"VALOR")
            titulo.removeIf([](const QPair<QString, QVariant>& c) { return c.first == u"VALOR"; });
    titulo += extras;
}

void insereItem(TEngine* db, const Item& t, int pagamento, int bancoModalidade)
{
    LinhaTabela titulo = {c("SEQUENCIAL_TITULO_PAGAR", t.id), c("CODIGO_EMPRESA", 1), c("CODIGO_FORNECEDOR", t.fornecedor),
                          c("NUMERO_TITULO", t.numero), c("DATA_EMISSAO", "2026-12-01"),
                          c("DATA_VENCIMENTO_ORIGINAL", t.vencimento), c("DATA_VENCIMENTO", t.vencimento), c("VALOR", t.valor),
                          c("CODIGO_INDICE", 1), c("ORIGEM", "M"), c("SITUACAO_APROVACAO", "A"), c("TIPO_DESCONTO", "V")};
    comValorProprio(titulo, t.titulo);
    InsereLinha(db, QStringLiteral("KORVU_FIN.TITULO_PAGAR"), titulo);
    LinhaTabela modalidade = {c("ID_TITULO_PAGAR_MODALIDADE", t.id), c("SEQUENCIAL_TITULO_PAGAR", t.id), c("VALOR", t.valor),
                              c("CODIGO_BANCO_MODALIDADE", bancoModalidade), c("CODIGO_INDICE", 1)};
    // Nothing is replaced here, so t.modalidade must bring only columns not set above.
    modalidade += t.modalidade;
    InsereLinha(db, QStringLiteral("KORVU_FIN.TITULO_PAGAR_MODALIDADE"), modalidade);
    InsereLinha(db, QStringLiteral("KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO"),
                {c("SEQUENCIAL_ITEM_PAGAMENTO", t.id), c("SEQUENCIAL_PAGAMENTO", pagamento), c("SEQUENCIAL_TITULO_PAGAR", t.id),
                 c("ID_TITULO_PAGAR_MODALIDADE", t.id)});
}

}  // namespace suitedb::DemoPagamento
