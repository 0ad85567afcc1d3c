// The mapping of a title's selection row onto the engine's title, its observation and
// customer-specific instruction texts, the stored instruction lines and the PIX request.
#include "boleto/issuing/edoc/U_EdocImpressaoBoleto.h"

#include "boleto/engine/TBolTitulo.h"
#include "platform/components/TCheckCPF.h"
#include "platform/core/DeploymentSettings.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TQuery.h"
#include "shared/Rotinas.h"
#include "shared/U_KORVU.h"

namespace {

// Turns the selection row of a title into the engine title bolBoleto, and gives back the typeable
// line and instruction lines that go with it. PreencherBoleto drives the work: it copies payee,
// account, values and payer, calls SubstituirVariaveisObservacao for the bank's text, and asks for
// the barcode once the fields are set. PreencherPix runs after it, because it reads payee, payer,
// due date and value back from bolBoleto. The free functions hold the rules that depend only on
// their arguments. The observation flags are members, set during substitution and read later to
// avoid stating the same thing twice.
QString campo(const TDataSet& q, const char* nome) { return q.FieldByName(QLatin1String(nome)).AsString(); }
bool nulo(const TDataSet& q, const char* nome) { return q.FieldByName(QLatin1String(nome)).IsNull(); }
double numero(const TDataSet& q, const char* nome) { return q.FieldByName(QLatin1String(nome)).AsFloat(); }
// Amounts stored in the title go through Currency; the double from numero serves texts,
// comparisons and percentages.
Currency dinheiro(const TDataSet& q, const char* nome) { return q.FieldByName(QLatin1String(nome)).AsCurrency(); }

// "000000000"-style formatting of a code read as a number (its digits, zero-filled).
QString zeros(const QString& codigo, int largura)
{
    QString d;
    for (const QChar c : codigo)
        if (c.isDigit())
            d += c;
    d.remove(0, d.size() - qMin<qsizetype>(d.size(), qMax<qsizetype>(largura, d.size())));
    // Only leading zeros are dropped to reach the width, so significant digits are not lost: for
    // width 9, "00000000012" becomes "000000012", while "12345678901" keeps its 11 digits.
    while (d.startsWith(u'0') && d.size() > largura)
        d.remove(0, 1);
    // Shorter codes are filled on the left: "123" gives "000000123" for width 9, and a code
    // without digits gives nine zeros.
    return d.rightJustified(largura, u'0');
}

// An invalid date gives an empty text, so the date tags of an observation vanish instead of
// printing a placeholder.
QString dataBr(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

}  // namespace

// Banks 107 and 741 are issued under the code of another bank. PreencherBoleto hands this result
// to the engine only and keeps testing the original number, on which its bank-specific branches
// depend.
QString CodigoBancoBoleto(int banco)
{
    if (banco == 107 || banco == 741)
        return QStringLiteral("237");
    return QString::number(banco);
}

// Chooses the portfolio printed on the boleto in two stages: a printing portfolio set on the
// account goes first, with exceptions for some banks, and without one the bank's own rules apply
// before the plain portfolio.
QString CarteiraBoleto(int banco, const QVariant& carteiraImpressao, const QString& carteira, int cobrancaRegistrada,
                       int tipoCobrancaCarteira, const QString& metodoFaturamento)
{
    if (!carteiraImpressao.isNull() && !carteiraImpressao.toString().isEmpty()) {
        if (banco == 741)
            return QStringLiteral("19");
        // For bank 399 the printing portfolio is replaced only when the collection type is 0:
        // registered gives "CSB", unregistered "CNR". With type 1 the configured text is returned
        // as it stands.
        if (banco == 399 && cobrancaRegistrada == 1 && tipoCobrancaCarteira == 0)
            return QStringLiteral("CSB");
        if (banco == 399 && cobrancaRegistrada == 0 && tipoCobrancaCarteira == 0)
            return QStringLiteral("CNR");
        return carteiraImpressao.toString();
    }
    if (banco == 453)
        return QStringLiteral("CS-46");
    if (banco == 422 && metodoFaturamento == u"METODO_H")
        return QStringLiteral("02");
    // Without a printing portfolio the collection type no longer matters, and any value of
    // cobrancaRegistrada other than 1 gives "CNR".
    if (banco == 399)
        return cobrancaRegistrada == 1 ? QStringLiteral("CSB") : QStringLiteral("CNR");
    if (banco == 741)
        return QStringLiteral("19");
    return carteira;
}

// Gives the charge's lifetime in seconds, counted from the server's clock: the whole days left
// until midnight at the start of the due date, plus two, and at least one day.
int TempoExpiracaoPix(const QDateTime& servidor, const QDate& vencimento)
{
    const double dias = servidor.secsTo(QDateTime(vencimento, QTime(0, 0))) / 86400.0;
    // From 10 March 12:00 to a due date of 15 March there are 4.5 days, cut to 4, plus 2 makes 6
    // days or 518400 seconds. For a due date of 9 March, -1.5 is cut to -1 and gives 1 day, or
    // 86400.
    const qint64 inteiros = qint64(dias);  // truncated toward zero
    // The minimum of 1 matters for titles long overdue, where the sum would be zero or negative
    // and the lifetime with it.
    return int(qMax<qint64>(1, inteiros + 2) * 86400);
}

// Returns eight lines of at most 70 characters, so callers can address them by position. A
// non-blank observation is the only source of the lines; the instruction list is used when there
// is none.
QStringList LinhasInstrucaoBoleto(const QString& observacao, const QStringList& instrucoes)
{
    QStringList linhas;
    if (!observacao.trimmed().isEmpty()) {
        QString texto = observacao;
        texto.remove(u'\r');
        texto.remove(u'\n');
        for (int i = 0; i < 8; ++i) {
            // Each full stop closes a line and stays in it: "Primeira. Segunda." gives
            // "Primeira.", "Segunda." and six empty lines.
            const qsizetype p = texto.indexOf(u'.');
            if (p < 0) {
                linhas << QString();
                continue;
            }
            linhas << texto.left(p + 1).trimmed().left(70);
            texto.remove(0, p + 1);
        }
        return linhas;
    }
    // value(i) returns an empty text past the end of the list, so a short list is filled up to
    // eight without a bounds check.
    for (int i = 0; i < 8; ++i)
        linhas << instrucoes.value(i).left(70);
    return linhas;
}

QString FormataDocumentoAvalista(const QString& documento)
{
    QString d;
    for (const QChar c : documento)
        if (c.isDigit())
            d += c;
    if (d.isEmpty())
        return QStringLiteral("000000000000000");
    // A CPF keeps its 11 digits: padded to 14 the form took it for a CNPJ and printed
    // "CNPJ: 00.052.998/2247-25" for the guarantor 529.982.247-25.
    if (d.size() == 11 && TCheckCPF::IsValid(d))
        return d;
    // Eleven digits that fail the CPF check also come here and are treated as a CNPJ.
    // PreencherBoleto depends on this, since it decides the guarantor's kind from the length of
    // the result.
    return FormataNumero14(d);
}

// Loads the observation for the bank and account, replaces its tags with the title's values,
// appends the result to bolBoleto->Instrucoes and returns it. The list must be cleared by the
// caller beforehand, since this method only adds. Without an observation it returns an empty text
// and sets observacaoAdicionada to false.
QString TF_eDocImpressaoBoleto::SubstituirVariaveisObservacao(int OpcaoValor, bool& observacaoAdicionada)
{
    TQuery& r = *Q_Impressao_Boleto_Laser;
    // A correspondent bank takes precedence over the account's own bank when looking up the text.
    const bool temCorrespondente = !Banco_Correspondente.isNull() && !Banco_Correspondente.toString().isEmpty();
    Q_Observacao_Banco->Close();
    Q_Observacao_Banco->ParamByName(QStringLiteral("BANCO")).Value = temCorrespondente ? Banco_Correspondente : QVariant(Codigo_Banco);
    Q_Observacao_Banco->ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).Value = r.FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")).Value();
    Q_Observacao_Banco->Open();
    observacaoAdicionada = false;
    QString texto;
    const bool tem = !Q_Observacao_Banco->IsEmpty() && !Q_Observacao_Banco->FieldByName(QStringLiteral("OBSERVACAO_BOLETO")).IsNull();
    // Keeps the text as stored, before any tag is replaced; the substituted version is the return
    // value.
    V_ObservacaoBoleto = tem ? Q_Observacao_Banco->FieldByName(QStringLiteral("OBSERVACAO_BOLETO")).AsString() : QString();
    if (tem) {
        // A spacer line goes before the text, except for correspondent 320. PreencherBoleto's
        // METODO_B layout counts on this line and the text being two entries.
        if (Banco_Correspondente.toString() != u"320")
            bolBoleto->Instrucoes << QStringLiteral("  ");
        // With 1, the abatement and protest tags become whole sentences, or nothing when the value
        // is not positive. With another value they become the bare number, and the wording around
        // them belongs to the stored text.
        const int padrao = Q_Observacao_Banco->FieldByName(QStringLiteral("GERAR_OBS_PADRAO_VARIAVEIS")).AsInteger();
        bolBoleto->GeraObsevacaoPadraoVariaveis = padrao;
        texto = V_ObservacaoBoleto;
        const double seq = Seq_Titulo;
        // Each query passed here must name its result V and take SEQ. The calls below are
        // arguments, so they run for each title with an observation, even when the text lacks the
        // tag.
        const auto titulo = [seq](const QString& sql) {
            auto q = std::make_unique<TQuery>();
            q->SetSQLText(sql);
            q->ParamByName(QStringLiteral("SEQ")).SetAsFloat(seq);
            q->Open();
            return q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("V")).AsString();
        };
        // MIN picks the lowest invoice number when the title is linked to several, so the tag
        // yields a single value.
        texto = SubstituiTexto(texto, QStringLiteral("<numero nota>"), titulo(QStringLiteral(
            "/*PRG# 9070*/ SELECT MIN(N.NOTA_SAIDA) AS V FROM KORVU_FIN.RELACIONAMENTO_TITULO_RECEBER R JOIN KORVU_MAT.NOTA_SAIDA N"
            " ON N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA WHERE R.SEQUENCIAL_TITULO_RECEBER = :SEQ")));
        texto = SubstituiTexto(texto, QStringLiteral("<numero pedido>"), titulo(QStringLiteral(
            "/*PRG# 9070*/ SELECT MIN(NUMERO_PEDIDO) AS V FROM KORVU_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :SEQ")));
        texto = SubstituiTexto(texto, QStringLiteral("<codigo cliente>"), titulo(QStringLiteral(
            "/*PRG# 9070*/ SELECT CODIGO_CLIENTE AS V FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :SEQ")));
        texto = SubstituiTexto(texto, QStringLiteral("<codigo agente>"), titulo(QStringLiteral(
            "/*PRG# 9070*/ SELECT CODIGO_REPRESENTANTE AS V FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :SEQ")));
        // The flag is cleared before the tag is looked for, so it describes this title's text.
        // PreencherBoleto and PreencherDocumentoCobreBemX read it after the call.
        ObservacaoValorAbatimento = 0;
        if (texto.contains(QStringLiteral("<valor abatimento>"))) {
            const double abat = numero(r, "DESCONTO_ABATIMENTO");
            QString v;
            if (padrao != 1)
                v = FormatFloat(QStringLiteral(",0.00"), abat);
            else if (abat > 0 && OpcaoValor == 0)
                v = QStringLiteral(" Conceder Abatimento de R$") + FormatFloat(QStringLiteral(",0.00"), abat) + QStringLiteral(" sobre o Valor do Título");
            texto = SubstituiTexto(texto, QStringLiteral("<valor abatimento>"), v);
            // Set because the tag was in the text, even if it was replaced with nothing. From here
            // on the observation is responsible for the abatement, and the separate abatement
            // field stays at zero.
            ObservacaoValorAbatimento = 1;
        }
        texto = SubstituiTexto(texto, QStringLiteral("<valor_multa>"), FormatFloat(QStringLiteral("####0.00"), numero(r, "VALOR_MULTA")));
        ObservacaoDiasProtesto = 0;
        if (texto.contains(QStringLiteral("<dias protesto>"))) {
            const int dias = r.FieldByName(QStringLiteral("DIAS_PROTESTO")).AsInteger();
            QString v;
            if (padrao != 1)
                v = QString::number(dias);
            else if (dias > 0)
                v = QStringLiteral("Sujeito a Protesto após ") + QString::number(dias) + QStringLiteral(" dias do Vencimento");
            texto = SubstituiTexto(texto, QStringLiteral("<dias protesto>"), v);
            // Tells PreencherBoleto that the text deals with protest itself, so its standard 3-day
            // protest line is left out.
            ObservacaoDiasProtesto = 1;
        }
        const auto f = [&r](const char* c) { return FormatFloat(QStringLiteral("####0.00"), numero(r, c)); };
        // The same fine amount as <valor_multa> above; both spellings are accepted in stored
        // texts.
        texto = SubstituiTexto(texto, QStringLiteral("<valor multa>"), f("VALOR_MULTA"));
        texto = SubstituiTexto(texto, QStringLiteral("<multa>"), f("MULTA"));
        texto = SubstituiTexto(texto, QStringLiteral("<percentual multa>"), f("MULTA"));
        texto = SubstituiTexto(texto, QStringLiteral("<valor mora diaria>"), f("MORA_DIARIA"));
        texto = SubstituiTexto(texto, QStringLiteral("<percentual mora diaria>"), f("PERCENTUAL_MORA_DIARIA"));
        texto = SubstituiTexto(texto, QStringLiteral("<valor desconto>"), f("VALOR_DESCONTO"));
        texto = SubstituiTexto(texto, QStringLiteral("<percentual desconto>"), f("DESCONTO"));
        texto = SubstituiTexto(texto, QStringLiteral("<data desconto>"), dataBr(r.FieldByName(QStringLiteral("DATA_DESCONTO")).AsDate()));
        const int diasProtesto = r.FieldByName(QStringLiteral("DIAS_PROTESTO")).AsInteger();
        const QDate vencimento = r.FieldByName(QStringLiteral("DATA_VENCIMENTO")).AsDate();
        // A due date of 10/03 with 5 protest days prints 15/03 of that year. With zero days the
        // tag is removed, as there is no protest date to show.
        texto = SubstituiTexto(texto, QStringLiteral("<data protesto>"), diasProtesto > 0 ? dataBr(vencimento.addDays(diasProtesto)) : QString());
        // The whole text goes in as one entry; it is cut into sentences only for the returned
        // lines, in LinhasInstrucaoBoleto.
        bolBoleto->Instrucoes << texto;
        observacaoAdicionada = true;
    }
    Q_Observacao_Banco->Close();
    return texto;
}

// Fills bolBoleto from the current row and returns the texts derived from it. Codigo_Banco,
// Banco_Correspondente, NumeroBoletoTitulo, Metodo_Faturamento and Calculo_Mora are read as
// members, so they must already belong to this row, and Q_AgenciaBoleto must be open for its
// account. The typeable line is taken near the end because it is computed from the filled title.
// OpcaoValor 2 marks a boleto whose value is already updated.
TF_eDocImpressaoBoleto::TSaidaMapeamento TF_eDocImpressaoBoleto::PreencherBoleto(int OpcaoValor, bool ImpressaoDireta)
{
    TQuery& r = *Q_Impressao_Boleto_Laser;
    TBolTitulo& b = *bolBoleto;
    const int banco = int(Codigo_Banco);
    TSaidaMapeamento saida;

    // 1-5
    b.LocalPagamento = !nulo(r, "LOCAL_PAGAMENTO") ? campo(r, "LOCAL_PAGAMENTO")
                       : banco == 341              ? QStringLiteral("APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ")
                                                   : campo(r, "CIDADE");
    b.Cedente.LinhaDigitavelRecibPagador = campo(r, "LINHA_DIGITAVEL_RECIB_PAGADOR");
    const QDate vencimento = r.FieldByName(QStringLiteral("DATA_VENCIMENTO")).AsDate();
    b.DataVencimento = vencimento;
    // Day of the year in three digits plus the last digit of the year: 10 March 2025 is day 69 and
    // gives "0695".
    b.DataJuliana = vencimento.isValid() ? QString::number(vencimento.dayOfYear()).rightJustified(3, u'0') +
                                               QString::number(vencimento.year() % 10)
                                         : QString();
    b.Parcela = campo(r, "PARCELA");
    b.TipoIdentificadorBoleto = r.FieldByName(QStringLiteral("TIPO_IDENTIFICADOR_BOLETO")).AsInteger();
    b.CobrancaRegistrada = r.FieldByName(QStringLiteral("COBRANCA_REGISTRADA")).AsInteger();
    // Only the engine receives the translated code; the local banco stays as the row has it for
    // the tests below.
    b.Cedente.ContaBancaria.Banco.SetCodigo(CodigoBancoBoleto(banco));

    // 6-10: the payee
    const QString dadosCedente = Q_DadosCedente->IsEmpty() ? QString() : Q_DadosCedente->FieldByName(QStringLiteral("CEDENTE")).AsString();
    b.Cedente.Nome = !campo(r, "NOME_CEDENTE").isEmpty() ? campo(r, "NOME_CEDENTE") : dadosCedente;
    // Bank 604 prints the beneficiary regardless, while bank 594 does so only when the account
    // names one. The same flag picks the name and the document below, which keeps both on the same
    // person.
    const bool outroBeneficiario = banco == 604 || (banco == 594 && !campo(r, "NOME_BENEFICIARIO").isEmpty());
    if (outroBeneficiario)
        b.Cedente.Nome = campo(r, "NOME_BENEFICIARIO");
    // The company's CNPJ (or CPF) prints beside the payee's name; a beneficiary the account names
    // on its own is another person, whose CPF or CNPJ the account stores with its name.
    const QString documentoCedente = outroBeneficiario      ? SomenteDigitos(campo(r, "DOCUMENTO_BENEFICIARIO"))
                                     : Q_DadosCedente->IsEmpty() ? QString()
                                                                 : SomenteDigitos(campo(*Q_DadosCedente, "CGC"));
    b.Cedente.NumeroCPFCGC = documentoCedente;
    // Works because both sources were reduced to digits: 11 digits mean a CPF, and other lengths,
    // including none, are treated as a company.
    b.Cedente.TipoInscricao = documentoCedente.size() == 11 ? tiPessoaFisica : tiPessoaJuridica;
    if (r.FieldByName(QStringLiteral("IMPRIME_ENDERECO_CEDENTE")).AsInteger() == 1)
        b.Cedente.EnderecoCedente = campo(r, "ENDERECO_CEDENTE");
    b.Cedente.IdentificacaoEmpresa = campo(r, "IDENTIFICACAO_EMPRESA_COBRANCA");
    b.Cedente.CodigoEmpresaBanco = campo(r, "CODIGO_EMPRESA_BANCO");
    const QString cedente = campo(r, "CODIGO_CEDENTE");
    if (banco == 707) {
        b.Cedente.CodigoCedente = zeros(campo(r, "CODIGO_CEDENTE_DAYCOVAL"), 9);
        b.Cedente.DigitoCodigoCedente = campo(r, "DIGITO_CEDENTE_DAYCOVAL");
        b.Cedente.CodigoConvenio = campo(r, "OPERACAO_DAYCOVAL");
    } else if (banco == 224) {
        b.Cedente.CodigoCedente = zeros(cedente, 9);
        b.Cedente.DigitoCodigoCedente = campo(r, "DIGITO_CEDENTE");
        b.Cedente.CodigoConvenio = campo(r, "OPERACAO_DAYCOVAL");
    } else {
        // For bank 33, a stored code under 8 characters is filled to 7: "12345" gives "0012345".
        // Other banks here get "000012345", filled to 9.
        b.Cedente.CodigoCedente = zeros(cedente, banco == 33 && cedente.size() < 8 ? 7 : 9);
        b.Cedente.DigitoCodigoCedente = campo(r, "DIGITO_CEDENTE");
        b.Cedente.CodigoConvenio = campo(r, "CODIGO_EMPRESA_BANCO");
    }
    // Tests the stored code, because the one in the title has already been filled to at least 9
    // digits and its original length is gone.
    b.Cedente.Cedente7posicoes = banco == 104 && cedente.size() == 7;

    // 11-14: the payee's account
    TBolContaBancaria& cb = b.Cedente.ContaBancaria;
    cb.NumeroConta = campo(r, "CONTA_CORRENTE_DEFAULT");
    cb.DigitoConta = campo(r, "DIGITO_CONTA_CORRENTE_DEFAULT");
    cb.TipoConta = campo(r, "TIPO_CONTA");
    cb.BancoCorrespondente = Banco_Correspondente.isNull() ? QString() : Banco_Correspondente.toString();
    cb.UsoBanco = campo(r, "USO_BANCO_COBRANCA");
    cb.ImprimirDigitoBoleto = r.FieldByName(QStringLiteral("IMPRIME_DIGITO_VERIFICADOR")).AsInteger();
    cb.CIP = campo(r, "CIP");
    cb.NossoNumeroRegraPadrao = r.FieldByName(QStringLiteral("NOSSO_NUMERO_REGRA_PADRAO")).AsInteger();
    cb.BoletoResponsabilidade = nulo(r, "BOLETO_RESPONSABILIDADE") ? QStringLiteral("B") : campo(r, "BOLETO_RESPONSABILIDADE");
    b.AceiteDocumento = campo(r, "ACEITE_COBRANCA") == u"S" ? adSim : adNao;
    // Must stay after the payee block, which has already put CODIGO_EMPRESA_BANCO into the same
    // field for these two banks.
    if (banco == 246 || banco == 643)
        b.Cedente.CodigoConvenio = campo(r, "CODIGO_CONVENIO_PAGAMENTO");
    if (banco == 453) {
        // The contract is cut out by position: "00001212345678" gives type "12", number "1234567"
        // and digit "8". A shorter identification leaves the missing parts empty.
        const QString id = campo(r, "IDENTIFICACAO_EMPRESA_COBRANCA");
        cb.TipoContrato = id.mid(4, 2);
        cb.NumeroContrato = id.mid(6, 7);
        cb.DigitoContrato = id.mid(13, 1);
    }
    // 15-16
    if (cb.BancoCorrespondente == u"320" && !Q_DadosCedente->IsEmpty()) {
        // With correspondent 320 the company's full identity is used, and its CNPJ replaces the
        // document chosen above. This is also the only place that fills the payee's CEP, city and
        // state, which PreencherPix prefers over the row's.
        TQuery& e = *Q_DadosCedente;
        b.Cedente.RazaoSocial = campo(e, "CEDENTE");
        b.Cedente.NumeroCPFCGC = FormataNumero14(campo(e, "CGC"));
        b.Cedente.Endereco.Rua = campo(e, "ENDERECO");
        b.Cedente.Endereco.CEP = campo(e, "CEP").left(8);
        b.Cedente.Endereco.Bairro = campo(e, "BAIRRO");
        b.Cedente.Endereco.Cidade = campo(e, "CIDADE");
        b.Cedente.Endereco.Estado = campo(e, "UF").left(2);
    }
    if (banco == 399 && b.CobrancaRegistrada == 0) {
        b.Cedente.Endereco.Rua = campo(r, "ENDERECO_CEDENTE");
        b.Cedente.Endereco.Complemento = campo(r, "COMPLEMENTO_CEDENTE");
    }
    // 17: agency data
    if (!Q_AgenciaBoleto->IsEmpty()) {
        TQuery& a = *Q_AgenciaBoleto;
        cb.CodigoAgencia = campo(a, "CODIGO_AGENCIA_DEFAULT");
        cb.DigitoAgencia = campo(a, "DIGITO_AGENCIA_DEFAULT");
        cb.CodigoAgenciaCorrespondente = campo(a, "CODIGO_AGENCIA_CORRESPONDENTE");
        cb.DigitoAgenciaCorrespondente = campo(a, "DIGITO_AGENCIA_CORRESPONDENTE");
        cb.NumeroContaCorrespondente = campo(a, "NUMERO_CONTA_CORRESPONDENTE");
        cb.DigitoContaCorrespondente = campo(a, "DIGITO_CONTA_CORRESPONDENTE");
        cb.PostoAgencia = campo(a, "POSTO_AGENCIA");
        V_PostoAgencia = cb.PostoAgencia;
        // Empty parts keep their place between the bars: agency "1234" with digit "5" and no
        // correspondent data gives "1234|5||||". A reader can therefore split it by position.
        V_DadosAgenciaBoleto = QStringList{cb.CodigoAgencia, cb.DigitoAgencia, cb.CodigoAgenciaCorrespondente,
                                           cb.DigitoAgenciaCorrespondente, cb.NumeroContaCorrespondente, cb.DigitoContaCorrespondente}
                                   .join(u'|');
    }
    // The agency data has been copied by now; the query must be opened again for the account of
    // the next title.
    Q_AgenciaBoleto->Close();

    // 18-22
    b.DataDocumento = r.FieldByName(QStringLiteral("DATA_EMISSAO")).AsDate();
    b.NumeroDocumento = ValidaNomeArquivo(campo(r, "NUMERO_TITULO"));
    b.DataProcessamento = QDate::currentDate();
    b.NossoNumero = NumeroBoletoTitulo;
    // Relies on b.CobrancaRegistrada set near the top, which separates "CSB" from "CNR" for bank
    // 399.
    b.Carteira = CarteiraBoleto(banco, r.FieldByName(QStringLiteral("CARTEIRA_IMPRESSAO")).Value(), campo(r, "CARTEIRA"),
                                b.CobrancaRegistrada, r.FieldByName(QStringLiteral("TIPO_COBRANCA_CARTEIRA")).AsInteger(), Metodo_Faturamento);
    b.ValorDocumento = dinheiro(r, "VALOR");
    const bool metodoAbatimento = Metodo_Faturamento == u"METODO_C" || Metodo_Faturamento == u"METODO_H" || Metodo_Faturamento == u"METODO_E";
    // With option 2 the closing lines tell the payer that interest, fine and deductions are
    // already in the value. Passing discount and daily interest as well would apply them a second
    // time.
    if (OpcaoValor != 2) {
        // The same VALOR_DESCONTO is a discount for most billing methods but an abatement for
        // METODO_C, METODO_H and METODO_E, and of those three only METODO_E gives it a date.
        if (!metodoAbatimento) {
            b.DataDesconto = r.FieldByName(QStringLiteral("DATA_DESCONTO")).AsDate();
            b.ValorDesconto = dinheiro(r, "VALOR_DESCONTO");
        } else {
            b.ValorAbatimento = dinheiro(r, "VALOR_DESCONTO");
            if (Metodo_Faturamento == u"METODO_E")
                b.DataAbatimento = r.FieldByName(QStringLiteral("DATA_DESCONTO")).AsDate();
        }
        // Under METODO_C the daily interest is a percentage and is turned into money: 0.20 on a
        // value of 1000.00 gives 2.00 a day. Otherwise MORA_DIARIA is already an amount.
        b.ValorMoraJuros = Calculo_Mora != u"METODO_C" ? dinheiro(r, "MORA_DIARIA")
                                                        : dinheiro(r, "VALOR") * dinheiro(r, "MORA_DIARIA") / Currency(100);
    }
    // 23-25
    b.GeraObsevacaoPadraoVariaveis = 0;
    // Clearing comes before the substitution, which adds its spacer and text to this list and may
    // set the flag reset just above.
    b.Instrucoes.clear();
    bool observacao = false;
    saida.ObservacaoSubstituida = SubstituirVariaveisObservacao(OpcaoValor, observacao);
    // Codes other than DM and DMI leave the document kind as it was. Some branches below replace
    // it with edFatura, so this mapping must come before them.
    const QString especie = campo(r, "ESPECIE_BOLETO").trimmed();
    if (especie == u"DM")
        b.EspecieDocumento = edDuplicataMercantil;
    else if (especie == u"DMI")
        b.EspecieDocumento = edDuplicataMercantialIndicacao;

    const double valor = numero(r, "VALOR");
    const double multa = numero(r, "MULTA");
    if (Metodo_Faturamento == u"METODO_B" && r.FieldByName(QStringLiteral("EMPRESA_LOCAL")).AsInteger() == 1) {
        // The payee's CNPJ is not repeated here as bare digits ("C.N.P.J./CEDENTE - 11222333000181"):
        // it stands formatted beside the payee's name on every section of the boleto.
        const QString cliente = QStringLiteral("(") + campo(r, "CODIGO_CLIENTE_REPRESENTANTE") + QStringLiteral(") (NF: ") +
                                QString::number(r.FieldByName(QStringLiteral("NOTA_SAIDA")).AsLargeInt()) + QStringLiteral(")");
        // Direct printing carries just the customer line; the protest lines and spacers belong to
        // the other route.
        if (ImpressaoDireta) {
            b.Instrucoes << cliente;
        } else {
            b.Instrucoes << QStringLiteral("  ");
            // The limit itself falls on the longer term: 300.00 gives 20 days, 300.01 gives 5.
            b.Instrucoes << (valor > 300 ? QStringLiteral("PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO")
                                         : QStringLiteral("PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO"));
            b.Instrucoes << QStringLiteral("  ") << QStringLiteral("  ");
            // These two blanks take the place of the spacer and text an observation would have
            // added. The customer line is then the seventh entry in both cases, except with
            // correspondent 320, whose observation has no spacer.
            if (!observacao)
                b.Instrucoes << QStringLiteral("  ") << QStringLiteral("  ");
            b.Instrucoes << cliente;
        }
    } else if (Metodo_Faturamento != u"METODO_E" || observacao) {
        // This branch also catches METODO_E when it has an observation, so that the stored text
        // replaces the standard wording of the branches below. Only METODO_H at bank 107 adds
        // lines here.
        if (Metodo_Faturamento == u"METODO_H" && banco == 107) {
            b.EspecieDocumento = edFatura;
            // The daily interest is the fine percentage of the value, a percentage like the
            // generation's interest: divided by 100.
            if (OpcaoValor != 2)
                b.Instrucoes << QStringLiteral("Após o vencimento cobrar R$") + FormatFloat(QStringLiteral(",0.00"), valor * multa / 100.0) +
                                    QStringLiteral(" diários, referentes a mora.");
            b.Instrucoes << QStringLiteral("Crédito empenhado ao banco ZOV o pagamento somente pode ser feito por este boleto.");
        }
    } else if (banco == 453) {
        // Reached by METODO_E without an observation, as is the next branch: these standard texts
        // make up for the missing one.
        b.EspecieDocumento = edFatura;
        if (OpcaoValor != 2)
            b.Instrucoes << QStringLiteral("Apos o vencimento cobrar ") + campo(r, "MULTA") + QStringLiteral("%");
        b.Instrucoes << QStringLiteral("Sujeito a protesto apos 05 dias do vencimento");
    } else if (cb.BancoCorrespondente != u"320") {
        b.EspecieDocumento = edFatura;
        // Bank 1 gets the edFatura kind but none of the standard lines.
        if (banco != 1) {
            if (OpcaoValor != 2)
                b.Instrucoes << QStringLiteral("Apos o vencimento cobrar ") + campo(r, "MULTA") + QStringLiteral("%");
            b.Instrucoes << QStringLiteral("***Ordem de pagamento nao quita o boleto***");
            if (ObservacaoDiasProtesto == 0)
                b.Instrucoes << QStringLiteral("Sujeito a protesto apos 03 dias do vencimento");
        }
    }
    // Added after the method-specific lines whatever the billing method, and in the same option
    // that left out the interest and fine texts above.
    if (OpcaoValor == 2) {
        b.Instrucoes << QStringLiteral("ESTE BOLETO DESTINA-SE A PAGAMENTO EXCLUSIVO ATÉ A DATA EXPRESSA NO CAMPO VENCIMENTO.");
        b.Instrucoes << QStringLiteral("VALOR COBRADO ATUALIZADO COM JUROS, MULTA E DEDUÇÕES DEVIDOS.");
    }

    // 26: the payer
    b.Sacado.Nome = campo(r, "NOME_CLIENTE");
    // Anything but "F", a blank included, is treated as a company and its number is padded to 14
    // digits. A person's CPF is not padded, since its length is what tells it from a CNPJ.
    if (campo(r, "TIPO_INSCRICAO") != u"F") {
        b.Sacado.TipoInscricao = tiPessoaJuridica;
        b.Sacado.NumeroCPFCGC = FormataNumero14(campo(r, "CNPJ_CLIENTE"));
    } else {
        b.Sacado.TipoInscricao = tiPessoaFisica;
        b.Sacado.NumeroCPFCGC = campo(r, "CNPJ_CLIENTE");
    }
    b.Sacado.Endereco.Rua = campo(r, "ENDERECO");
    b.Sacado.Endereco.CEP = campo(r, "CEP").left(8);
    b.Sacado.Endereco.Bairro = campo(r, "BAIRRO");
    b.Sacado.Endereco.Cidade = campo(r, "CIDADE");
    b.Sacado.Endereco.Estado = campo(r, "UF").left(2);
    // 27
    const bool abatimentoBoleto = !Q_Parametros->IsEmpty() && Q_Parametros->FieldByName(QStringLiteral("DESCONTO_ABATIMENTO_BOLETO")).AsInteger() == 1;
    // Must come after the substitution, which sets the flag. When the text already names the
    // abatement this field stays at zero, so the boleto does not state it twice.
    b.DescontoAbatimento = !abatimentoBoleto || ObservacaoValorAbatimento == 1 ? Currency() : dinheiro(r, "DESCONTO_ABATIMENTO");
    // 28
    if (!cb.BancoCorrespondente.isEmpty() || r.FieldByName(QStringLiteral("IMPRIME_SACADOR_AVALISTA")).AsInteger() == 1) {
        b.SacadoAvalista.Nome = campo(r, "SACADOR_AVALISTA");
        b.SacadoAvalista.NumeroCPFCGC = FormataDocumentoAvalista(campo(r, "SACADOR_AVALISTA_CNPJ"));
        // Reads the formatted number: a length of 11 is left only when FormataDocumentoAvalista
        // accepted the digits as a valid CPF.
        b.SacadoAvalista.TipoInscricao = b.SacadoAvalista.NumeroCPFCGC.size() == 11 ? tiPessoaFisica : tiPessoaJuridica;
    }
    // 29
    if (!Q_ParametrosFinanceiro->IsEmpty())
        b.ImprimeComprovanteEntrega = Q_ParametrosFinanceiro->FieldByName(QStringLiteral("IMPRIME_COMPROVANTE_ENTREGA")).AsInteger() == 1 ? aSim : aNao;

    // 30
    saida.LinhaDigitavel = b.CodigoBarra().LinhaDigitavel();
    saida.LocalPagamento = b.LocalPagamento.left(70);
    // With an observation the returned lines come from its sentences alone, and the standard lines
    // added above appear only in b.Instrucoes.
    saida.LinhasInstrucao = LinhasInstrucaoBoleto(saida.ObservacaoSubstituida, b.Instrucoes);
    return saida;
}

// Fills the PIX request from the engine title, so PreencherBoleto must have run for the same row:
// payee name, payer, due date and value are taken from there.
void TF_eDocImpressaoBoleto::PreencherPix()
{
    TQuery& r = *Q_Impressao_Boleto_Laser;
    TBolTitulo& b = *bolBoleto;
    TEmissaoQrCode& p = b.EmissaoQrCode;
    // Without billing parameters or with the option off, only Gerar is written. The other fields
    // keep what they held, so a reader must test Gerar first.
    if (Q_ParametrosCobranca->IsEmpty() || Q_ParametrosCobranca->FieldByName(QStringLiteral("QR_CODE_GERAR")).AsInteger() != 1) {
        p.Gerar = 0;
        return;
    }
    TQuery& c = *Q_ParametrosCobranca;
    p.Gerar = 1;
    p.ChavePIX = campo(c, "QR_CODE_CHAVE_PIX");
    p.RecebedorNome = b.Cedente.Nome;
    // CEP, city and state are each decided on their own: the title's value if PreencherBoleto
    // filled it, otherwise the row's payee column.
    p.RecebedorCEP = b.Cedente.Endereco.CEP.isEmpty() ? campo(r, "CEP_CEDENTE") : b.Cedente.Endereco.CEP;
    p.RecebedorCidade = b.Cedente.Endereco.Cidade.isEmpty() ? campo(r, "CIDADE_CEDENTE") : b.Cedente.Endereco.Cidade;
    p.RecebedorUF = b.Cedente.Endereco.Estado.isEmpty() ? campo(r, "UF_CEDENTE") : b.Cedente.Endereco.Estado;
    p.Ambiente = 1;
    p.TimeOut = 90000;
    p.CodigoBanco = int(Codigo_Banco);
    p.ClientID = campo(c, "QR_CODE_CLIENT_ID");
    // The client secret: the deployment's setting when there is one, else the account's column.
    // It goes to the PIX client only, never to a message, a log or a stored row.
    const QString segredo = DeploymentSetting(QStringLiteral("PIX_CLIENT_SECRET_%1").arg(int(sequencial_conta)));
    // An empty setting counts as absent, so the account's column is used then too. The setting's
    // name ends in the account's sequence number, which gives each account its own secret.
    p.ClientSecret = segredo.isEmpty() ? campo(c, "QR_CODE_CLIENT_SECRET") : segredo;
    p.ArqChavePrivada = campo(c, "QR_CODE_CAMINHO_ARQ_KEY");
    p.ArqCertificado = campo(c, "QR_CODE_CAMINHO_CERTIFICADO");
    p.CompradorDocumento = b.Sacado.NumeroCPFCGC;
    p.CompradorNome = b.Sacado.Nome;
    p.Vencimento = b.DataVencimento;
    p.DiasPagarAposVenc = 0;
    p.ValorOriginal = b.ValorDocumento;
    p.ValorAbatimento = Currency();
    // The charge is issued for the plain document value: fine, interest, discount and abatement
    // are written as zero, which also clears values left by an earlier title.
    p.MultaModaliade = p.JurosModaliade = p.DescontoModaliade = 0;
    p.MultaValorPerc = p.JurosValorPerc = p.DescontoValorPerc = Currency();
    p.AlterarValor = false;
    // Measured from the server's date and time instead of the workstation's, so a wrong local
    // clock does not shift the expiry.
    p.TempoExpiracao = TempoExpiracaoPix(DataServidor(), b.DataVencimento);
    p.TXID = campo(r, "QR_CODE_ID_TX");
    p.idLocation = campo(r, "QR_CODE_ID_LOCATION");
    p.Location = campo(r, "QR_CODE_LOCATION");
}
