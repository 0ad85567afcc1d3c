#include "payments/remittance/U_GeraPagamentoEletronicoUnibanco.h"

#include "payments/remittance/EnvioPagamentoBanco.h"
#include "payments/remittance/LinhaRemessa.h"
#include "payments/remittance/RegistroRemessa.h"
#include "payments/remittance/U_RemessaPagamento.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "shared/Rotinas.h"

using namespace Remessa;

namespace {

const QString kTag = QStringLiteral("/*PRG #7968*/");

// Accents folded and a-z upper-cased, then cut and blank-filled.
QString texto(const QString& t, int n) { return B(Corta(Maiusculas(SemAcentos(t)), n), n); }

// The paying account as the records carry it: agency, account and digit.
QString contaEmpresa(const TLinhaRemessa& p)
{
    return Z(p.Texto("CODIGO_AGENCIA"_col), 4) + Z(p.Texto("NUMERO_CONTA"_col), 6) + Z(p.Texto("DIGITO_CONTA"_col), 1);
}

// The payee's account of variant 01: a two-character digit takes the account's last position.
QString contaFavorecido01(const TLinhaRemessa& item)
{
    const QString conta = item.Texto("CONTA_CORRENTE"_col);
    const QString digito = item.Aparado("DIGITO_CONTA_CORRENTE"_col);
    if (digito.size() < 2)
        return Z(conta, 10);
    return Z(conta, 9) + digito.left(1);
}

QString digitoConta01(const TLinhaRemessa& item)
{
    const QString digito = Maiusculas(SemAcentos(item.Texto("DIGITO_CONTA_CORRENTE"_col)));
    return B(digito.trimmed().size() < 2 ? digito.left(1) : digito.mid(1, 1), 1);
}

QString primeiroDigitoConta(const TLinhaRemessa& item)
{
    return B(Maiusculas(SemAcentos(item.Texto("DIGITO_CONTA_CORRENTE"_col))).left(1), 1);
}

QString banco4(const TLinhaRemessa& item) { return Z(item.Texto("CODIGO_BANCO_FORNECEDOR"_col), 4); }
QString agencia4(const TLinhaRemessa& item) { return Z(item.Texto("CODIGO_AGENCIA_FORNECEDOR"_col), 4); }
QString compensacao(const TLinhaRemessa& item) { return Z(item.Aparado("CODIGO_COMPENSACAO"_col), 1); }

QString operacao(const TLinhaRemessa& item, bool comFinalidade)
{
    return QStringLiteral("40") + compensacao(item) + (comFinalidade ? Z(item.Texto("FINALIDADE_DOC"_col), 1) : QStringLiteral("0"));
}

QString tipoPessoa(const TLinhaRemessa& item)
{
    return item.Texto("TIPO_PESSOA_FAVORECIDO"_col) == u"F" ? QStringLiteral("01") : QStringLiteral("02");
}

QString inscricaoFavorecido(const TLinhaRemessa& item) { return Z(Digitos(item.Texto("CNPJ_FAVORECIDO"_col)), 14); }
QString numeroTitulo15(const TLinhaRemessa& item) { return texto(item.Texto("NUMERO_TITULO"_col), 15); }
QString cep8(const TLinhaRemessa& item) { return FormataNumero8(item.Texto("CEP_FORNECEDOR"_col)); }

QString finalidadeDoc(const TLinhaRemessa& item)
{
    const QString f = item.Aparado("FINALIDADE_DOC"_col);
    if (f == u"1")
        return QStringLiteral("00610");
    if (f == u"2")
        return QStringLiteral("00636");
    if (f == u"3")
        return QStringLiteral("00617");
    if (f == u"4")
        return QStringLiteral("00606");
    return Brancos(5);
}

// The gross revenue percentage of variant 05 in hundredths of a percent, rounded half to even.
QString percentualReceita(const Currency& nominal, const Currency& receita)
{
    const qint64 r = receita.ToCents();
    if (r <= 0)
        throw Exception(QStringLiteral("Receita bruta acumulada zerada: o percentual do tributo não pode ser calculado."));
    const qint64 q = Currency::DivideRounded(__int128(nominal.ToCents()) * 10000, r, RoundingMode::HalfToEven);
    return Z(QString::number(q), 5);
}

QString textoInt128(unsigned __int128 v)
{
    if (v == 0)
        return QStringLiteral("0");
    QString s;
    while (v > 0) {
        s.prepend(QChar(u'0' + int(v % 10)));
        v /= 10;
    }
    return s;
}

bool paraInt128(const QString& t, unsigned __int128& v)
{
    v = 0;
    if (!SoDigitos(t) || t.size() > 36)
        return false;
    for (QChar c : t)
        v = v * 10 + unsigned(c.unicode() - u'0');
    return true;
}

void validaLinha(TEnvioPagamentoBanco& envio, TSenhaPagamentoBanco& senha)
{
    GravaLogLinha(envio, senha, InconsistenciasUnibanco(TLinhaDataSet(*envio.Q_Arquivo)));
}

void gravaRegistros(TEnvioPagamentoBanco& envio, TSenhaPagamentoBanco& senha)
{
    const QDate hoje = AgoraRemessa().date();
    const TLinhaDataSet parametro(*envio.Q_Parametro);
    const TLinhaDataSet item(*envio.Q_Arquivo);
    TQuery& q = *envio.Q_Arquivo;
    const QDate dataPagamento = envio.Q_Pagamento->FieldByName(QStringLiteral("DATA_PAGAMENTO")).AsDate();

    ArquivoRemessa.WriteLine(RegistroHeaderUnibanco(parametro, hoje));
    senha.QuantidadeRegistrosLote = 1;
    int registro = 1;
    senha.ValorTotalGerado = Currency();
    QuantidadeDetalhes = 1;
    senha.QuantidadeRegistrosArquivo = 0;
    q.First();
    senha.ValorTotalPagamento = item.Valor("VALOR_TOTAL"_col);
    QString quantidade;
    for (; !q.Eof(); q.Next()) {
        ++registro;
        senha.QuantidadeRegistrosArquivo += 1;
        const TValoresTitulo valores = ValoresItemUnibanco(item, dataPagamento, hoje);
        ArquivoRemessa.WriteLine(RegistroDetalheUnibanco(item, parametro, dataPagamento, hoje, valores, registro));
        senha.ValorTotalGerado += item.Valor("VALOR_BRUTO"_col);
        quantidade = item.Texto("QTD_PAGAMENTOS"_col);
        QuantidadeDetalhes += 1;
    }
    ++registro;
    QuantidadeDetalhes += 1;
    senha.QuantidadeRegistrosLote += 1;
    ArquivoRemessa.WriteLine(RegistroTrailerUnibanco(quantidade, senha.ValorTotalGerado, registro));
}

}  // namespace

bool ModalidadeAceitaUnibanco(const QString& m)
{
    static const QStringList codigos = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04"),
                                        QStringLiteral("05"), QStringLiteral("06"), QStringLiteral("07"), QStringLiteral("30"),
                                        QStringLiteral("31")};
    return codigos.contains(m);
}

TFamiliaModalidade FamiliaUnibanco(const QString& m)
{
    if (m == u"01" || m == u"03")
        return TFamiliaModalidade::Credito;
    if (m == u"02")
        return TFamiliaModalidade::Ted;
    if (m == u"05")
        return TFamiliaModalidade::DarfSimples;
    if (m == u"06" || m == u"07")
        return TFamiliaModalidade::Tributo;
    if (m == u"30" || m == u"31")
        return TFamiliaModalidade::Boleto;
    // 04, a payment order at an agency; a code without record is refused by the writer's own check.
    return TFamiliaModalidade::Ordem;
}

TFamiliaModalidade FamiliaLinhaUnibanco(const TLinhaRemessa& l)
{
    const TFamiliaModalidade f = FamiliaUnibanco(l.Aparado("MODALIDADE_PAGAMENTO"_col));
    // The operation's clearing: 5 is the DOC of the modality form's list, 7 and 8 TEDs.
    const bool operacao = f == TFamiliaModalidade::Credito || f == TFamiliaModalidade::Ted || f == TFamiliaModalidade::Ordem;
    return operacao && l.Inteiro("CODIGO_COMPENSACAO"_col) == 5 ? TFamiliaModalidade::Doc : f;
}

QStringList InconsistenciasUnibanco(const TLinhaRemessa& item)
{
    QStringList erros;
    auto log = [&](const QString& mensagem) { erros << mensagem; };
    const QString m = item.Aparado("MODALIDADE_PAGAMENTO"_col);
    if (item.Texto("TIPO"_col) == u"D") {
        const QString descricao = item.Texto("DESCRICAO_MODALIDADE"_col);
        const QString bancoUnibanco = QStringLiteral("Para esta modalidade ") + descricao
                                      + QStringLiteral(" o banco do favorecido deve ser 409-Unibanco!");
        const bool banco409 = item.Inteiro("CODIGO_BANCO_FORNECEDOR"_col) == 409;
        if (m == u"02") {
            if (!banco409)
                log(bancoUnibanco);
            const qint64 camara = item.Inteiro("CODIGO_COMPENSACAO"_col);
            if (camara != 5 && camara != 7)
                log(QStringLiteral("Para esta modalidade ") + descricao
                    + QStringLiteral(" deve ser informado no campo \"Câmaras de Compensação\" a opção DOC ou TED!"));
        }
        if (m == u"03") {
            if (!banco409)
                log(bancoUnibanco);
            const QString oc = item.Aparado("NUMERO_TITULO_BANCO"_col);
            if (oc.isEmpty() || oc == u".")
                log(QStringLiteral("É necessário informar o N° da OC no campo \"N° titulo banco\" no cadastro de titulos à pagar!"));
        }
        if (m == u"04" && !banco409)
            log(bancoUnibanco);
        if (m == u"30" || m == u"31") {
            const QString nosso = item.Aparado("NOSSO_NUMERO"_col);
            if (nosso.isEmpty() || nosso == u".")
                log(QStringLiteral("É necessário informar o \"Nosso Número\" na modalidade de pagamento!"));
        }
        if (m == u"30") {
            const QString livre = item.Texto("CAMPO_LIVRE"_col);
            if (livre.isEmpty())
                log(QStringLiteral("É necessário informar o \"Campo Livre\"(25 posições) na modalidade de pagamento!"));
            else if (livre.startsWith(u'5'))
                log(QStringLiteral("Este boleto deve ser pago com a modalidade \"OCT / Cobrança Especial\" pois é uma cobrança sem registro!"));
        }
        if (m == u"31") {
            const struct {
                const char* coluna;
                const char* nome;
            } obrigatorios[] = {{"CODIGO_BANCO_FORNECEDOR", "Código Banco Favorecido"},
                                {"DIGITO_CODIGO_BARRA", "Dígito do Código de Barra"},
                                {"FATOR_VENCIMENTO", "Fator de Vencimento"},
                                {"CAMPO_LIVRE", "Campo Livre"},
                                {"VALOR_DOCUMENTO", "Valor Documento"}};
            for (const auto& o : obrigatorios)
                if (item.Aparado(o.coluna).isEmpty())
                    log(QStringLiteral("É necessário informar o \"%1\" na modalidade de pagamento!").arg(QString::fromUtf8(o.nome)));
        }
    }
    if (m.isEmpty()) {
        log(QStringLiteral("Modalidade de pagamento inválida ou não preenchida!"));
        return erros;
    }
    if (!ModalidadeAceitaUnibanco(m)) {
        log(QStringLiteral("Modalidade de pagamento \"%1\" não tem registro no leiaute Unibanco!").arg(m));
        return erros;
    }
    // The control number is arithmetic on these texts: letters in them would stop the writing.
    const QString dados = DadosFavorecidoUnibanco(item);
    if (!dados.isEmpty() && !SoDigitos(dados))
        log(QStringLiteral("Os dados do favorecido do número de controle (\"%1\": banco, agência e conta, ou a referência do"
                           " tributo) devem ter somente números!").arg(dados));
    if (m != u"30" && !SoDigitos(compensacao(item)))
        log(QStringLiteral("A câmara de compensação \"%1\" deve ser numérica!").arg(item.Aparado("CODIGO_COMPENSACAO"_col)));
    else if (m != u"30" && compensacao(item).size() > 1)
        log(QStringLiteral("A câmara de compensação \"%1\" deve ter um só dígito!").arg(item.Aparado("CODIGO_COMPENSACAO"_col)));
    return erros;
}

QString NumeroControleUnibanco(const QString& dadosFavorecido, const QString& valorCentavos, const QString& tipoOperacao)
{
    if (dadosFavorecido.isEmpty())
        return Zeros(18);
    unsigned __int128 dados = 0, valor = 0, tipo = 0;
    if (!paraInt128(dadosFavorecido, dados) || !paraInt128(valorCentavos, valor) || !paraInt128(tipoOperacao, tipo))
        throw Exception(QStringLiteral("Número de controle do Unibanco: \"%1\", \"%2\" e \"%3\" devem ser números.")
                            .arg(dadosFavorecido, valorCentavos, tipoOperacao));
    const QString resultado = textoInt128((dados + valor) * tipo);
    return Z(resultado.right(18), 18);
}

QString DadosFavorecidoUnibanco(const TLinhaRemessa& item)
{
    const QString m = item.Aparado("MODALIDADE_PAGAMENTO"_col);
    if (m == u"01")
        return banco4(item) + agencia4(item) + contaFavorecido01(item);
    if (m == u"02" || m == u"03")
        return banco4(item) + agencia4(item) + Z(item.Texto("CONTA_CORRENTE"_col), 10);
    if (m == u"04")
        return banco4(item) + agencia4(item) + Zeros(10);
    if (m == u"05" || m == u"07")
        return Zeros(18);
    if (m == u"06")
        return Z(item.Texto("NUMERO_REFERENCIA_TRIBUTO"_col), 17) + QStringLiteral("0");
    if (m == u"31")
        return Z(item.Texto("CODIGO_BANCO_FORNECEDOR"_col), 4) + Zeros(14);
    return QString();
}

TValoresTitulo ValoresItemUnibanco(const TLinhaRemessa& item, const QDate& dataPagamento, const QDate& hoje)
{
    const TRegraValoresTitulo regra;
    const TValoresTitulo v = CalculaValoresTitulo(item, dataPagamento, hoje, regra);
    // A tax's amounts are its own fields (principal, fine, interest), not the title's.
    return FamiliaLinhaUnibanco(item) == TFamiliaModalidade::Tributo ? v : AjustaAoDocumento(v, item, regra);
}

Currency ValorNominalUnibanco(const TLinhaRemessa& item, const TValoresTitulo& v)
{
    // What is paid is the document plus the additions less the deductions, so the document's
    // value (a tax's principal) is the amount paid less the additions plus the deductions.
    return item.Valor("VALOR_BRUTO"_col) - v.Acrescimos + v.Deducoes;
}

QString RegistroHeaderUnibanco(const TLinhaRemessa& p, const QDate& hoje)
{
    TRegistroRemessa r(QStringLiteral("header do arquivo Unibanco"), Unibanco::TamanhoRegistro);
    r.Campo(Unibanco::TipoRegistro, QStringLiteral("0"))
        .Campo(2, 2, QStringLiteral("1"))
        .Campo(3, 9, QStringLiteral("REMESSA"))
        .Campo(10, 11, QStringLiteral("08"))
        .Campo(12, 25, QStringLiteral("CONTAS A PAGAR"))
        .Campo(26, 36, contaEmpresa(p), "agência e conta da empresa")
        .Campo(37, 66, Nome(p.Texto("RAZAO_SOCIAL_EMPRESA"_col), 30), "nome da empresa")
        .Campo(67, 84, B(QStringLiteral("409UNIBANCO"), 18))
        .Campo(85, 90, DataDDMMAA(hoje), "data de gravação")
        .Campo(91, 314, Brancos(224))
        .Campo(Unibanco::NumeroRegistro, QStringLiteral("000001"), "número do registro");
    return r.Texto();
}

QString RegistroDetalheUnibanco(const TLinhaRemessa& item, const TLinhaRemessa& p, const QDate& dataPagamento, const QDate& hoje,
                                const TValoresTitulo& v, int numeroRegistro)
{
    const QString m = item.Aparado("MODALIDADE_PAGAMENTO"_col);
    if (!ModalidadeAceitaUnibanco(m))
        throw Exception(QStringLiteral("Modalidade de pagamento \"%1\" não tem registro no leiaute Unibanco (item %2)!")
                            .arg(m, item.Aparado("SEQUENCIAL_ITEM_PAGAMENTO"_col)));
    // 55-67 (142-154 of a boleto), the control number made over it and the file's totals carry
    // the amount paid, VALOR_BRUTO, not the nominal value the layout table names there: that is
    // the value the bank moves, the one the payment's total (VALOR_TOTAL) adds up and every other
    // writer sends, while the nominal value would pay the fine and interest short and the
    // discounts over (the layout's own example of a discounted row, whose value it says falls
    // below VALOR_BRUTO, does not hold for the nominal value either). The nominal value stays
    // where the record splits the payment into its parts: a tax's principal and the percentage.
    const QString valor = Centavos(item.Valor("VALOR_BRUTO"_col), 13);
    const Currency nominal = ValorNominalUnibanco(item, v);
    const QString referencia = Z(item.Aparado("SEQUENCIAL_ITEM_PAGAMENTO"_col), 15);
    const QString hoje6 = DataDDMMAA(hoje);
    const QString pagamento6 = DataDDMMAA(dataPagamento);
    const QString favorecido = Nome(item.Texto("RAZAO_SOCIAL_FAVORECIDO"_col), 30);
    const QString controle = m == u"30" ? QString() : NumeroControleUnibanco(DadosFavorecidoUnibanco(item), valor, compensacao(item));
    const QString cep = cep8(item);

    TRegistroRemessa r(QStringLiteral("detalhe Unibanco %1 do item %2 (registro %3)")
                           .arg(m, item.Aparado("SEQUENCIAL_ITEM_PAGAMENTO"_col)).arg(numeroRegistro),
                       Unibanco::TamanhoRegistro);
    // 51-124 of the payments to a payee: operation, amount, item, dates, the payee's name.
    auto pagamentoAoFavorecido = [&](bool comFinalidade) {
        r.Campo(Unibanco::OperacaoDetalhe, operacao(item, comFinalidade), "operação")
            .Campo(Unibanco::ValorPagamento, valor, "valor do pagamento")
            .Campo(Unibanco::ReferenciaItem, referencia, "número do item")
            .Campo(83, 88, hoje6, "data de gravação")
            .Campo(89, 94, pagamento6, "data do pagamento")
            .Campo(95, 124, favorecido, "nome do favorecido");
    };
    if (m == u"30") {
        const QString conta = contaEmpresa(p);
        r.Campo(Unibanco::TipoRegistro, QStringLiteral("1"))
            .Campo(2, 12, conta, "conta da empresa")
            .Campo(13, 23, conta, "conta da empresa")
            .Campo(24, 34, conta, "conta da empresa")
            .Campo(35, 36, QStringLiteral("01"))
            .Campo(37, 43, Brancos(7))
            .Campo(44, 68, Z(item.Aparado("SEQUENCIAL_ITEM_PAGAMENTO"_col), 25), "número do item")
            .Campo(69, 70, QStringLiteral("14"))
            .Campo(71, 72, QStringLiteral("01"))
            .Campo(73, 83, Z(item.Texto("NOSSO_NUMERO"_col), 11), "nosso número")
            .Campo(84, 89, pagamento6, "data do pagamento")
            .Campo(90, 102, Centavos(item.Valor("VALOR_DOCUMENTO"_col), 13), "valor do documento")
            .Campo(103, 115, Centavos(item.Valor("VALOR_MORA"_col), 13), "juros")
            .Campo(116, 128, Zeros(13))
            .Campo(129, 141, Centavos(v.Deducoes, 13), "descontos")
            .Campo(Unibanco::ValorPagamentoBoleto, valor, "valor do pagamento")
            .Campo(155, 167, Centavos(v.Acrescimos, 13), "acréscimos")
            .Campo(168, 314, Brancos(147));
        r.Campo(Unibanco::NumeroRegistro, Contador(numeroRegistro, 6), "número do registro");
        return r.Texto();
    }

    r.Campo(Unibanco::TipoRegistro, QStringLiteral("2")).Campo(2, 12, contaEmpresa(p), "conta da empresa");
    if (m == u"01" || m == u"04") {
        r.Campo(13, 29, Brancos(17))
            .Campo(30, 32, B(cep.mid(5, 3), 3), "sufixo do CEP")
            .Campo(33, 36, banco4(item), "banco do favorecido")
            .Campo(37, 40, agencia4(item), "agência do favorecido")
            .Campo(41, 50, m == u"01" ? contaFavorecido01(item) : Zeros(10), "conta do favorecido");
        pagamentoAoFavorecido(true);
        r.Campo(125, 154, Nome(item.Texto("ENDERECO_FORNECEDOR"_col), 30), "endereço")
            .Campo(155, 169, Nome(item.Texto("CIDADE_FORNECEDOR"_col), 15), "cidade")
            .Campo(170, 171, Nome(item.Texto("UF_FORNECEDOR"_col), 2), "UF")
            .Campo(172, 176, Z(cep.left(5), 5), "CEP");
        if (m == u"01")
            r.Campo(177, 196, Brancos(20))
                .Campo(197, 216, B((QStringLiteral("AGENCIA ") + Maiusculas(SemAcentos(item.Texto("NOME_BANCO_FORNECEDOR"_col)))).left(20), 20),
                       "nome da agência")
                .Campo(217, 219, QStringLiteral("000"));
        else
            r.Campo(177, 219, Brancos(43));
        r.Campo(220, 234, numeroTitulo15(item), "número do título")
            .Campo(235, 236, QStringLiteral("14"))
            .Campo(237, 247, Brancos(11))
            .Campo(248, 258, Zeros(11))
            .Campo(259, 260, QStringLiteral("01"))
            .Campo(261, 262, m == u"01" ? QStringLiteral("0 ") : Brancos(2))
            .Campo(Unibanco::NumeroControle, controle, "número de controle")
            .Campo(281, 282, tipoPessoa(item), "tipo do favorecido")
            .Campo(283, 296, inscricaoFavorecido(item), "CNPJ/CPF do favorecido");
        if (m == u"01")
            r.Campo(297, 306, Brancos(10))
                .Campo(307, 311, Z(cep.left(5), 5), "CEP")
                .Campo(312, 312, Brancos(1))
                .Campo(313, 313, B(Corta(Maiusculas(SemAcentos(item.Texto("DIGITO_AGENCIA_FORNECEDOR"_col))), 1), 1), "dígito da agência")
                .Campo(314, 314, digitoConta01(item), "dígito da conta");
        else
            r.Campo(297, 314, Brancos(18));
    } else if (m == u"02" || m == u"03") {
        r.Campo(13, 32, Brancos(20))
            .Campo(33, 36, banco4(item), "banco do favorecido")
            .Campo(37, 40, agencia4(item), "agência do favorecido")
            .Campo(41, 50, Z(item.Texto("CONTA_CORRENTE"_col), 10), "conta do favorecido");
        pagamentoAoFavorecido(m == u"02");
        r.Campo(125, 219, Brancos(95));
        if (m == u"02")
            r.Campo(220, 234, numeroTitulo15(item), "número do título")
                .Campo(235, 236, QStringLiteral("14"))
                .Campo(237, 247, Brancos(11))
                .Campo(248, 258, Zeros(11))
                .Campo(259, 260, QStringLiteral("01"))
                .Campo(261, 262, QStringLiteral("0 "))
                .Campo(Unibanco::NumeroControle, controle, "número de controle")
                .Campo(281, 282, tipoPessoa(item), "tipo do favorecido")
                .Campo(283, 296, inscricaoFavorecido(item), "CNPJ/CPF do favorecido")
                .Campo(297, 306, Brancos(10))
                .Campo(307, 311, finalidadeDoc(item), "finalidade")
                .Campo(312, 313, Brancos(2));
        else
            r.Campo(220, 234, Z(Digitos(SemAcentos(item.Texto("NUMERO_TITULO_BANCO"_col))), 15), "número da OC")
                .Campo(235, 236, QStringLiteral("14"))
                .Campo(237, 241, item.Inteiro("CODIGO_BANCO_FORNECEDOR"_col) == 409 ? QStringLiteral("77445") : QStringLiteral("77500"))
                .Campo(242, 247, DataDDMMAA(item.Data("DATA_VENCIMENTO_ORIGINAL"_col)), "vencimento original")
                .Campo(248, 258, Zeros(11))
                .Campo(259, 260, QStringLiteral("01"))
                .Campo(261, 262, Brancos(2))
                .Campo(Unibanco::NumeroControle, controle, "número de controle")
                .Campo(281, 300, Z(item.Texto("SEQUENCIAL_ITEM_PAGAMENTO"_col), 20), "número do item")
                .Campo(301, 313, Brancos(13));
        r.Campo(314, 314, primeiroDigitoConta(item), "dígito da conta");
    } else if (m == u"05" || m == u"06" || m == u"07") {
        const QString contribuinte = Z(Digitos(item.Texto("ID_CONTRIBUINTE"_col)), 14);
        if (m == u"05")
            r.Campo(13, 32, Brancos(20))
                .Campo(33, 45, Centavos(item.Valor("VALOR_RECEITA_BRUTA_ACUMULADA"_col), 13), "receita bruta acumulada")
                .Campo(46, 50, percentualReceita(nominal, item.Valor("VALOR_RECEITA_BRUTA_ACUMULADA"_col)), "percentual");
        else if (m == u"06")
            r.Campo(13, 32, Brancos(20))
                .Campo(33, 49, Z(item.Texto("NUMERO_REFERENCIA_TRIBUTO"_col), 17), "número de referência")
                .Campo(50, 50, Brancos(1));
        else
            r.Campo(13, 50, Brancos(38));
        QString tipoContribuinte = QStringLiteral("2");
        if (m == u"06") {
            const QString t = item.Aparado("TIPO_CONTRIBUINTE"_col);
            tipoContribuinte = t == u"1" ? QStringLiteral("2") : t == u"2" ? QStringLiteral("1") : QStringLiteral("0");
        } else if (m == u"07") {
            tipoContribuinte = Z(item.Texto("TIPO_DOCUMENTO"_col), 1);
        }
        r.Campo(Unibanco::OperacaoDetalhe, operacao(item, true), "operação")
            .Campo(Unibanco::ValorPagamento, valor, "valor do pagamento")
            .Campo(68, 68, tipoContribuinte, "tipo do contribuinte")
            .Campo(69, 82, contribuinte, "CNPJ/CPF do contribuinte")
            .Campo(83, 88, hoje6, "data de gravação")
            .Campo(89, 94, pagamento6, "data do pagamento")
            .Campo(95, 124, Nome(item.Texto("NOME_CONTRIBUINTE"_col), 30), "nome do contribuinte")
            .Campo(125, 128, B(Corta(item.Texto("CODIGO_RECEITA_TRIBUTO"_col), 4), 4), "código da receita");
        if (m == u"07")
            r.Campo(129, 134, Z(item.Texto("EXERCICIO"_col), 6), "exercício")
                .Campo(135, 147, valor, "valor bruto")
                .Campo(148, 160, Centavos(v.Deducoes, 13), "deduções")
                .Campo(161, 173, Centavos(v.Acrescimos, 13), "acréscimos")
                .Campo(174, 234, Brancos(61))
                .Campo(235, 236, QStringLiteral("14"))
                .Campo(237, 237, QStringLiteral("2"))
                .Campo(238, 247, Brancos(10));
        else {
            r.Campo(129, 136, Z(item.Texto("EXERCICIO"_col), 8), "exercício")
                .Campo(137, 149, Centavos(nominal, 13), "valor principal")
                .Campo(150, 162, Centavos(item.Valor("MULTA"_col), 13), "multa")
                .Campo(163, 175, Centavos(item.Valor("VALOR_MORA"_col), 13), "juros")
                .Campo(176, 234, Brancos(59))
                .Campo(235, 236, QStringLiteral("14"))
                .Campo(237, 237, QStringLiteral("1"));
            if (m == u"05")
                r.Campo(238, 247, Brancos(10));
            else
                r.Campo(238, 239, Brancos(2))
                    .Campo(240, 247, DataAAAAMMDD(item.Data("DATA_VENCIMENTO_SEM_FORMATO"_col)), "vencimento");
        }
        r.Campo(248, 258, Z(item.Texto("SEQUENCIAL_ITEM_PAGAMENTO"_col), 11), "número do item")
            .Campo(259, 260, QStringLiteral("01"))
            .Campo(261, 262, Brancos(2))
            .Campo(Unibanco::NumeroControle, controle, "número de controle")
            .Campo(281, 314, Brancos(34));
    } else {  // 31
        r.Campo(13, 32, Brancos(20))
            .Campo(33, 36, Z(item.Texto("CODIGO_BANCO_FORNECEDOR"_col), 4), "banco do boleto")
            .Campo(37, 50, Brancos(14));
        pagamentoAoFavorecido(true);
        // 125-168: the boleto's barcode in its published order.
        r.Campo(125, 127, Z(item.Texto("CODIGO_BANCO_FORNECEDOR"_col), 3), "banco do código de barras")
            .Campo(128, 128, QStringLiteral("9"))
            .Campo(129, 129, Z(item.Texto("DIGITO_CODIGO_BARRA"_col), 1), "dígito do código de barras")
            .Campo(130, 133, Z(item.Texto("FATOR_VENCIMENTO"_col), 4), "fator de vencimento")
            .Campo(134, 143, Centavos(item.Valor("VALOR_DOCUMENTO"_col), 10), "valor do documento")
            .Campo(144, 168, B(Maiusculas(SemAcentos(item.Texto("CAMPO_LIVRE"_col))), 25), "campo livre")
            .Campo(169, 196, Brancos(28))
            .Campo(197, 216, B(Corta(item.Texto("NOSSO_NUMERO"_col), 20), 20), "nosso número")
            .Campo(217, 219, Brancos(3))
            .Campo(220, 234, texto(item.Texto("NUMERO_TITULO"_col), 15), "número do título")
            .Campo(235, 236, QStringLiteral("14"))
            .Campo(237, 241, Brancos(5))
            .Campo(242, 247, DataDDMMAA(item.Data("DATA_VENCIMENTO_SEM_FORMATO"_col)), "vencimento")
            .Campo(248, 258, Zeros(11))
            .Campo(259, 260, QStringLiteral("01"))
            .Campo(261, 262, Brancos(2))
            .Campo(Unibanco::NumeroControle, controle, "número de controle")
            .Campo(281, 285, Z(item.Texto("CODIGO_AGENCIA_FORNECEDOR"_col), 5), "agência do favorecido")
            .Campo(286, 300, Z(item.Texto("CONTA_CORRENTE"_col), 15), "conta do favorecido")
            .Campo(301, 314, Brancos(14));
    }
    r.Campo(Unibanco::NumeroRegistro, Contador(numeroRegistro, 6), "número do registro");
    return r.Texto();
}

QString RegistroTrailerUnibanco(const QString& quantidadePagamentos, const Currency& total, int numeroRegistro)
{
    TRegistroRemessa r(QStringLiteral("trailer do arquivo Unibanco"), Unibanco::TamanhoRegistro);
    r.Campo(Unibanco::TipoRegistro, QStringLiteral("9"))
        .Campo(Unibanco::QuantidadePagamentos, Z(quantidadePagamentos, 6), "quantidade de pagamentos")
        .Campo(Unibanco::ValorTotal, Centavos(total, 13), "valor total")
        .Campo(Unibanco::RegistrosTrailer, Contador(numeroRegistro, 6), "número do registro")
        .Campo(27, 314, Brancos(288))
        .Campo(Unibanco::NumeroRegistro, Contador(numeroRegistro, 6), "número do registro");
    return r.Texto();
}

TLeiauteArquivoRemessa LeiauteUnibancoRemessa()
{
    TLeiauteArquivoRemessa l = LeiauteUnibanco();
    l.TipoRegistro = Unibanco::TipoRegistro;
    l.TiposDetalhe = {QStringLiteral("1"), QStringLiteral("2")};
    l.NumeroRegistro = Unibanco::NumeroRegistro;
    l.Contagens = {{Unibanco::QuantidadePagamentos, {QStringLiteral("1"), QStringLiteral("2")}},
                   {Unibanco::RegistrosTrailer, {}},
                   {Unibanco::NumeroRegistro, {}}};
    l.Totais = {{Unibanco::ValorTotal, Unibanco::ValorPagamento, QStringLiteral("2")},
                {Unibanco::ValorTotal, Unibanco::ValorPagamentoBoleto, QStringLiteral("1")}};
    return l;
}

TEscritorRemessa EscritorUnibanco()
{
    TEscritorRemessa e;
    e.TagPrograma = kTag;
    e.NomeiaAntesDeVerificarLinhas = true;
    e.Familia = FamiliaLinhaUnibanco;
    e.BoletoComInscricao = false;  // the boleto records name no beneficiary's number
    e.ValidaLinha = validaLinha;
    e.GravaRegistros = gravaRegistros;
    return e;
}

void GeraPagamentoEletronicoUnibanco(TEnvioPagamentoBanco** envio, TSenhaPagamentoBanco* senha)
{
    ExecutaRemessa(envio, senha, EscritorUnibanco());
}
