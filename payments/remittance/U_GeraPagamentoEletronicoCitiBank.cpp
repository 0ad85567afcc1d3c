#include "payments/remittance/U_GeraPagamentoEletronicoCitiBank.h"

#include "host/forms/U_Enviar_Pagamento_Banco.h"
#include "payments/remittance/U_RemessaPagamento.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TQuery.h"
#include "shared/Rotinas.h"

namespace {

QString campo(TQuery& q, const char* nome) { return q.FieldByName(QLatin1String(nome)).AsString(); }
Currency valor(TQuery& q, const char* nome) { return q.FieldByName(QLatin1String(nome)).AsCurrency(); }

// Cut to the width, then zero-filled.
QString cortaZeros(TF_Enviar_Pagamento_Banco_Senha* s, const QString& texto, int largura)
{
    return CompletaZeros(s, texto.left(largura), largura);
}

void validaLinha(TF_Enviar_Pagamento_Banco& envio, TF_Enviar_Pagamento_Banco_Senha& senha)
{
    TQuery& q = *envio.Q_Arquivo;
    const double titulo = q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsFloat();
    const double fornecedor = q.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).AsFloat();
    const QString m = campo(q, "MODALIDADE_PAGAMENTO").trimmed();
    if (campo(q, "TIPO") == u"D" && m == u"073" && campo(q, "CODIGO_FILIAL").isEmpty())
        GravaLogRemessa(&senha, QStringLiteral("Na Modalidade (Cheque Administrativo) deve ser informado a \"Filial de Destino\"!"),
                        titulo, fornecedor);
    if (m.isEmpty())
        GravaLogRemessa(&senha, QStringLiteral("Modalidade de pagamento inválida ou não preenchida!"), titulo, fornecedor);
}

void gravaRegistros(TF_Enviar_Pagamento_Banco& envio, TF_Enviar_Pagamento_Banco_Senha& senha)
{
    TQuery& q = *envio.Q_Arquivo;
    int registro = 1;
    senha.ValorTotalGerado = Currency();
    QuantidadeDetalhes = 0;
    senha.QuantidadeRegistrosArquivo = 0;
    senha.QuantidadeRegistrosLote = 0;
    q.First();
    senha.ValorTotalPagamento = valor(q, "VALOR_TOTAL");
    for (; !q.Eof(); q.Next()) {
        ++registro;
        senha.QuantidadeRegistrosArquivo += 1;
        senha.ValorTotalGerado += valor(q, "VALOR_BRUTO");
        ArquivoRemessa.WriteLine(RegistroPayCitiBank(envio, senha, registro));
        QuantidadeDetalhes += 1;
    }
    ++registro;
    QuantidadeDetalhes += 1;
    senha.QuantidadeRegistrosLote += 1;
    ArquivoRemessa.WriteLine(RegistroTrlCitiBank(envio, senha));
}

}  // namespace

QString RegistroPayCitiBank(TF_Enviar_Pagamento_Banco& envio, TF_Enviar_Pagamento_Banco_Senha& senha, int numeroRegistro)
{
    TQuery& q = *envio.Q_Arquivo;
    auto* s = &senha;
    const QString banco = campo(q, "CODIGO_BANCO_FORNECEDOR").trimmed();
    const bool citi = banco == u"745";
    // The payee: the favoured party, or the supplier when the item names none.
    const bool favorecido = !campo(q, "RAZAO_SOCIAL_FAVORECIDO").trimmed().isEmpty();
    const QString nome = favorecido ? campo(q, "RAZAO_SOCIAL_FAVORECIDO") : campo(q, "RAZAO_SOCIAL_FORNECEDOR");
    const QString documento = favorecido && !campo(q, "CNPJ_FAVORECIDO").trimmed().isEmpty() ? campo(q, "CNPJ_FAVORECIDO")
                                                                                            : campo(q, "CGC_FORNECEDOR");
    QString r;
    r += QStringLiteral("PAY");
    r += QStringLiteral("076");
    r += cortaZeros(s, campo(*envio.Q_Parametro, "NUMERO_CONTA"), 10);
    r += FormatDateTime(QStringLiteral("yymmdd"), envio.Q_Pagamento->FieldByName(QStringLiteral("DATA_PAGAMENTO")).AsDate());
    r += cortaZeros(s, campo(q, "CODIGO_COMPENSACAO"), 3);
    r += CompletaZeros(s, campo(q, "SEQUENCIAL_ITEM_PAGAMENTO").trimmed(), 15);
    r += CompletaZeros(s, QString::number(numeroRegistro), 8);
    r += cortaZeros(s, SomenteDigitos(documento), 14);
    r += QStringLiteral("BRL");
    r += Espacos(10);
    // The amount the bank moves: the amount to pay.
    r += ValorCentavos(s, valor(q, "VALOR_BRUTO"), 15);
    r += QStringLiteral("000000");
    r += Espacos(60);
    r += QStringLiteral("000000");
    r += CompletaZeros(s, campo(q, "TIPO_DOCUMENTO").trimmed(), 2);
    r += QStringLiteral("01");
    r += TextoSimples(s, nome, 80);
    r += TextoSimples(s, campo(q, "ENDERECO_FORNECEDOR"), 30);
    r += TextoSimples(s, campo(q, "CIDADE_FORNECEDOR"), 15);
    r += TextoSimples(s, campo(q, "UF_FORNECEDOR"), 2);
    r += cortaZeros(s, FormataNumero8(campo(q, "CEP_FORNECEDOR")), 8);
    r += QString(11, u'0');
    r += citi ? QStringLiteral("000") : cortaZeros(s, banco, 3);
    r += citi ? QStringLiteral("0000") : cortaZeros(s, campo(q, "CODIGO_AGENCIA_FORNECEDOR"), 4);
    r += Espacos(4);
    r += citi ? QString(15, u'0') : cortaZeros(s, campo(q, "CONTA_CORRENTE"), 15);
    r += u' ';
    r += QStringLiteral("01");
    r += Espacos(47);
    r += QString(45, u'0');
    r += citi ? cortaZeros(s, campo(q, "CONTA_CORRENTE"), 10) : QString(10, u'0');
    r += citi ? QStringLiteral("01") : QStringLiteral("00");
    r += cortaZeros(s, campo(q, "CODIGO_FILIAL"), 3);
    r += cortaZeros(s, campo(q, "LINHA_DIGITAVEL_BOLETO"), 50);
    r += Espacos(102);
    return r;
}

QString RegistroTrlCitiBank(TF_Enviar_Pagamento_Banco& envio, TF_Enviar_Pagamento_Banco_Senha& senha)
{
    TQuery& q = *envio.Q_Arquivo;
    auto* s = &senha;
    const QString quantidade = cortaZeros(s, campo(q, "QTD_PAGAMENTOS"), 15);
    QString r;
    r += QStringLiteral("TRL");
    r += quantidade;
    r += ValorCentavos(s, senha.ValorTotalGerado, 15);
    r += QString(15, u'0');
    r += quantidade;
    r += Espacos(37);
    return r;
}

void GeraPagamentoEletronicoCitiBank(TF_Enviar_Pagamento_Banco** envio, TF_Enviar_Pagamento_Banco_Senha* senha)
{
    TEscritorRemessa e;
    e.TagPrograma = QStringLiteral("/*PRG #7977*/");
    e.NomeiaAntesDeVerificarLinhas = true;
    e.ValidaLinha = validaLinha;
    e.GravaRegistros = gravaRegistros;
    ExecutaRemessa(envio, senha, e);
}
