/*
 * Turns dataset rows into the JSON texts used with the boleto registration service. Mapping lists
 * pair a dataset column with a JSON key and a type; each pair is converted for the current row and
 * put into an object that keeps its insertion order, which is then written out as text. Boleto
 * rows also get numbered message lines, made from an observation whose placeholders are filled
 * before it is split. An undefined value is the signal shared by the conversion and the builders:
 * it leaves the key out, while an empty value still sends it.
 */
#include "boleto/issuing/plugboleto/U_DeDadosParaJSON.h"

#include "boleto/issuing/plugboleto/TFMXUtils.h"
#include "platform/core/Currency.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <memory>

namespace {

// Builds entries that have a key but no column, so ValorCampoJSON gives them the empty value of
// their type. The second and third lists only choose types: a name found there but not in `nomes`
// produces no entry, and one found in both ends as tpInteger because that loop runs last.
TListaMapeamento Chaves(std::initializer_list<const char*> nomes, std::initializer_list<const char*> booleanas = {},
                        std::initializer_list<const char*> inteiras = {})
{
    TListaMapeamento l;
    for (const char* n : nomes) {
        TJSONTipoCampo tipo = tpString;
        for (const char* b : booleanas)
            if (qstrcmp(b, n) == 0)
                tipo = tpBoolean;
        for (const char* i : inteiras)
            if (qstrcmp(i, n) == 0)
                tipo = tpInteger;
        l.emplace_back(QString(), QString::fromLatin1(n), tipo);
    }
    return l;
}

}  // namespace

const TListaMapeamento& ListaCamposBoleto()
{
    // Built once, on the first call, and shared by later calls. The order of the entries is the
    // order of the keys in the JSON, since the builder puts them one after the other.
    static const TListaMapeamento lista = [] {
        TListaMapeamento l;
        const auto s = [&l](const char* coluna, const char* chave, TJSONTipoCampo tipo = tpString) {
            l.emplace_back(QString::fromLatin1(coluna), QString::fromLatin1(chave), tipo);
        };
        s("LOCAL_PAGAMENTO", "TituloLocalPagamento");
        s("CONTA_CORRENTE_DEFAULT", "CedenteContaNumero");
        s("DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV");
        s("ID_CONVENIO_PLUGBOLETO", "CedenteConvenioNumero");  // the species' agreement at the service
        s("CODIGO_BANCO", "CedenteContaCodigoBanco");
        s("CNPJ_CLIENTE", "SacadoCPFCNPJ");
        s("EMAIL_SACADO", "SacadoEmail");
        s("ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero");
        s("BAIRRO", "SacadoEnderecoBairro");
        s("CEP", "SacadoEnderecoCep");
        s("CIDADE", "SacadoEnderecoCidade");
        s("COMPLEMENTO_SACADO", "SacadoEnderecoComplemento");
        s("ENDERECO", "SacadoEnderecoLogradouro");
        // Here the column has the same name as the key. If the dataset does not carry it, the key
        // is still sent, as an empty string.
        s("SacadoEnderecoPais", "SacadoEnderecoPais");
        s("UF", "SacadoEnderecoUf");
        s("NOME_CLIENTE", "SacadoNome");
        s("SacadoTelefone", "SacadoTelefone");
        s("SacadoCelular", "SacadoCelular");
        // The dates keep the default tpString, so they go out as the dataset's own text and do not
        // pass through FormatoData.
        s("DATA_EMISSAO", "TituloDataEmissao");
        s("DATA_VENCIMENTO", "TituloDataVencimento");
        s("NUMERO_TITULO_BANCO", "TituloNossoNumero");
        s("NUMERO_TITULO", "TituloNumeroDocumento");
        s("VALOR", "TituloValor", tpMoney);
        s("ACEITE_COBRANCA", "TituloAceite");
        s("TituloDocEspecie", "TituloDocEspecie");
        // An empty column name keeps the key in the JSON with the empty value of its type, here an
        // empty string.
        s("", "TituloCodDesconto");
        s("DATA_DESCONTO", "TituloDataDesconto");
        s("DESCONTO", "TituloValorDescontoTaxa");
        for (const char* k : {"TituloCodDesconto2", "TituloDataDesconto2", "TituloValorDescontoTaxa2", "TituloCodigoJuros",
                              "TituloDataJuros", "TituloValorJuros"})
            s("", k);
        s("TituloCodigoMulta", "TituloCodigoMulta");
        s("TituloDataMulta", "TituloDataMulta");
        s("MULTA", "TituloValorMultaTaxa");
        s("CODIGO_PROTESTO", "titulocodprotesto");
        s("DIAS_PROTESTO", "TituloPrazoProtesto");
        for (const char* k : {"TituloCodBaixaDevolucao", "TituloPrazoBaixa", "TituloSacadorAvalista", "TituloSacadorAvalistaEndereco",
                              "TituloSacadorAvalistaCidade", "TituloSacadorAvalistaCEP", "TituloSacadorAvalistaUF",
                              "TituloInscricaoSacadorAvalista", "TituloEmissaoBoleto", "TituloCategoria", "TituloPostagemBoleto",
                              "TituloCodEmissaoBloqueto", "TituloOutrosAcrescimos", "TituloInformacoesAdicionais",
                              "TituloInstrucoes", "TituloParcela", "TituloVariacaoCarteira", "TituloCodigoReferencia",
                              "TituloTipoCobranca"})
            s("", k);
        // Without this column in the dataset the key goes out as false.
        s("hibrido", "hibrido", tpBoolean);
        return l;
    }();
    return lista;
}

const TListaMapeamento& ListaCamposImpressao()
{
    // A dataset without this column sends the print type as 0.
    static const TListaMapeamento lista{
        TDeDadosParaJSON(QStringLiteral("TIPO_IMPRESSAO_PLUGBOLETO"), QStringLiteral("TipoImpressao"), tpInteger)};
    return lista;
}

const TListaMapeamento& ListaCamposCedente()
{
    static const TListaMapeamento lista = Chaves({"CedenteRazaoSocial", "CedenteNomeFantasia", "CedenteCPFCNPJ",
                                                  "CedenteEnderecoLogradouro", "CedenteEnderecoNumero", "CedenteEnderecoComplemento",
                                                  "CedenteEnderecoBairro", "CedenteEnderecoCEP", "CedenteEnderecoCidadeIBGE",
                                                  "CedenteTelefone", "CedenteEmail"});
    return lista;
}

const TListaMapeamento& ListaCamposConta()
{
    static const TListaMapeamento lista = Chaves({"ContaCodigoBanco", "ContaAgencia", "ContaAgenciaDV", "ContaNumero", "ContaNumeroDV",
                                                  "ContaTipo", "ContaCodigoBeneficiario", "ContaCodigoEmpresa", "ContaValidacaoAtiva",
                                                  "ContaImpressaoAtualizada"},
                                                 {"ContaValidacaoAtiva", "ContaImpressaoAtualizada"});
    return lista;
}

const TListaMapeamento& ListaCamposConvenio()
{
    // The flags and the integers appear twice on purpose: the first list creates the key and fixes
    // its place, the later ones only set its type.
    static const TListaMapeamento lista = Chaves(
        {"ConvenioNumero", "ConvenioDescricao", "ConvenioCarteira", "ConvenioEspecie", "ConvenioPadraoCNAB",
         "ConvenioReiniciarDiariamente", "ConvenioNumeroRemessa", "ConvenioUtilizaVan", "Conta", "ConvenioDensidaDeRemessa",
         "ConvenioApiId", "ConvenioApiKey", "ConvenioApiSecret", "ConvenioEstacao", "ConvenioNossoNumeroBanco"},
        {"ConvenioReiniciarDiariamente", "ConvenioUtilizaVan", "ConvenioNossoNumeroBanco"}, {"Conta", "ConvenioDensidaDeRemessa"});
    return lista;
}

// ---------------------------------------------------------------- ordered object

void TJSONObjetoOrdenado::Put(const QString& chave, const QJsonValue& valor)
{
    // A repeated key takes the new value but stays in its first position, so the object never
    // holds the same key twice.
    for (auto& p : pares_) {
        if (p.first == chave) {
            p.second = valor;
            return;
        }
    }
    pares_.append({chave, valor});
}

bool TJSONObjetoOrdenado::Contains(const QString& chave) const
{
    for (const auto& p : pares_)
        if (p.first == chave)
            return true;
    return false;
}

QJsonValue TJSONObjetoOrdenado::Value(const QString& chave) const
{
    for (const auto& p : pares_)
        if (p.first == chave)
            return p.second;
    // Undefined tells a missing key from one that is present with a null value.
    return QJsonValue(QJsonValue::Undefined);
}

namespace {

// One value as JSON text (strings escaped by the writer, UTF-8).
QByteArray TextoJSON(const QJsonValue& v)
{
    // QJsonDocument writes only arrays and objects, so the value is wrapped in an array and the
    // two brackets are cut off: ["a"] becomes "a" with its quotes.
    const QByteArray a = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    return a.mid(1, a.size() - 2);
}

}  // namespace

QByteArray TJSONObjetoOrdenado::ToJson() const
{
    // Written by hand because QJsonObject sorts its keys and would lose the insertion order. The
    // key goes through TextoJSON as well, so it is quoted and escaped like a string value.
    QByteArray out = "{";
    bool primeiro = true;
    for (const auto& p : pares_) {
        if (!primeiro)
            out += ',';
        primeiro = false;
        out += TextoJSON(QJsonValue(p.first)) + ':' + TextoJSON(p.second);
    }
    return out + '}';
}

// ---------------------------------------------------------------- values

namespace {

bool ColunaNumerica(const TField& f, const QVariant& v)
{
    // The declared field type is checked first; the type of the value itself decides for a field
    // not declared as numeric, such as a computed column.
    if (f.DataType == ftFloat || f.DataType == ftCurrency || f.DataType == ftInteger)
        return true;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return true;
    default:
        return false;
    }
}

bool ColunaInteira(const TField& f, const QVariant& v)
{
    // An integer is told apart from other numbers because tpNumeric sends it as a JSON number and
    // the others as text.
    if (f.DataType == ftInteger)
        return true;
    return v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong;
}

QJsonValue ValorVazio(TJSONTipoCampo tipo)
{
    // Strings become "" and not null, while dates become null. The default branch covers the
    // number types, tpMoney included, so a money key without a column gives the number 0 and not a
    // formatted text.
    switch (tipo) {
    case tpString:
        return QString();
    case tpBoolean:
        return false;
    case tpDate:
    case tpDateTime:
        return QJsonValue(QJsonValue::Null);
    default:
        return 0;
    }
}

QString FormatoData(const QDateTime& d, bool comHora)
{
    // Day first, with a "T" before the time: 5 March 2024 at 14:07:09 gives "05-03-2024", or
    // "05-03-2024T14:07:09.000" with `comHora`.
    QString s = d.date().toString(QStringLiteral("dd-MM-yyyy"));
    if (comHora)
        s += u'T' + d.time().toString(QStringLiteral("HH:mm:ss.zzz"));
    return s;
}

}  // namespace

QJsonValue ValorCampoJSON(const TDataSet& dados, const TDeDadosParaJSON& campo)
{
    // An entry without a column and a column that the dataset lacks are treated alike: both give
    // the empty value of the type, so the key is still sent.
    const TField* f = campo.NomeColunaDataSet().isEmpty() ? nullptr : dados.FindField(campo.NomeColunaDataSet());
    if (!f)
        return ValorVazio(campo.TipoDoCampoJSON());
    const QVariant bruto = f->Value();
    switch (campo.TipoDoCampoJSON()) {
    case tpString: {
        QString s = f->AsString();
        s.replace(QStringLiteral("Á"), QStringLiteral("A"));
        return s;
    }
    case tpNumeric:
        // A null is sent as 0. After that an integer column gives a JSON number, any other numeric
        // column gives its text, and a column that is not numeric gives undefined, which drops the
        // key.
        if (f->IsNull())
            return 0;
        if (ColunaInteira(*f, bruto))
            return QJsonValue(qint64(f->AsLargeInt()));
        if (ColunaNumerica(*f, bruto))
            return f->AsString();
        return QJsonValue(QJsonValue::Undefined);
    case tpInteger:
        return QJsonValue(qint64(f->AsLargeInt()));
    case tpBoolean:
        // The text "true" in any letter case counts as true, so a flag kept as text works;
        // otherwise the field's own boolean reading decides.
        return f->AsString().trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || f->AsBoolean();
    case tpDate:
    case tpDateTime: {
        // Blank text is tested before the date is read, so an empty column ends as null; a value
        // that gives no valid date ends the same way.
        if (f->AsString().trimmed().isEmpty())
            return QJsonValue(QJsonValue::Null);
        const QDateTime d = f->AsDateTime();
        if (!d.isValid())
            return QJsonValue(QJsonValue::Null);
        return FormatoData(d, campo.TipoDoCampoJSON() == tpDateTime);
    }
    case tpMoney: {
        // Brazilian format whatever the workstation's locale: the service reads it so.
        if (f->IsNull())
            return Currency().ToBR(2);
        Currency c;
        // An amount held as text must parse. If it does not, the key is left out, so that a wrong
        // amount is not sent as zero.
        if (bruto.typeId() == QMetaType::QString) {
            if (!Currency::TryParse(bruto.toString().trimmed(), c))
                return QJsonValue(QJsonValue::Undefined);
        } else if (ColunaNumerica(*f, bruto) || bruto.canConvert<double>()) {
            c = f->AsCurrency();
        } else {
            return QJsonValue(QJsonValue::Undefined);
        }
        return c.RoundTo(2).ToBR(2);
    }
    }
    return QJsonValue(QJsonValue::Undefined);
}

// ---------------------------------------------------------------- messages

QStringList LinhasMensagemBoleto(const QString& observacao)
{
    // The result is either an empty list, for a blank observation, or exactly eight entries, of
    // which the unused ones are empty strings.
    QStringList linhas;
    if (observacao.trimmed().isEmpty())
        return linhas;
    QString texto = observacao;
    // Line breaks are removed and not turned into spaces, so only the points decide where a line
    // ends.
    texto.remove(u'\r').remove(u'\n');
    for (int n = 0; n < 8; ++n) {
        // Each line runs up to and including its point. "Pagar em dia. Multa 2%." has its first
        // point at index 12, so p is 13 and the first line is "Pagar em dia."; the next pass gives
        // "Multa 2%.", and the remaining six find p = 0 and add empty lines. Trimming comes before
        // the cut at 70 characters, so leading spaces do not use up the line.
        const qsizetype p = texto.indexOf(u'.') + 1;  // 0 when there is no point left
        linhas << TFMXUtils::RemoveAcento(texto.left(p).trimmed().left(70));
        texto.remove(0, p);
    }
    return linhas;
}

namespace {

QString ValorUnico(const QString& sql, const QVariant& titulo)
{
    return TField::VariantToString(TQuery::Valor(sql, {{QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), titulo}}), ftUnknown);
}

QString DinheiroSemGrupo(const Currency& c)
{
    // Two decimals with a comma and no thousands separator: 1234.5 becomes "1234,50".
    QString s = c.RoundTo(2).ToPlain(2);
    return s.replace(u'.', u',');
}

}  // namespace

QString PreencherObservacaoBoleto(const QString& textoOriginal, const TDataSet& dados)
{
    QString texto = textoOriginal;
    const TField* campoTitulo = dados.FindField(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"));
    // If the row has no title column this stays an invalid value, and the queries below are given
    // no title.
    const QVariant titulo = campoTitulo ? campoTitulo->Value() : QVariant();
    // Each lookup runs only when its placeholder is in the text, sparing a query per boleto. Each
    // also has its own try block: when one fails with an Exception its placeholder stays as it is,
    // and the others are still filled.
    try {
        if (texto.contains(QLatin1String("<numero nota>")))
            texto.replace(QLatin1String("<numero nota>"),
                          ValorUnico(QStringLiteral("SELECT NS.NOTA_SAIDA FROM KORVU_FIN.RELACIONAMENTO_TITULO_RECEBER R"
                                                    " JOIN KORVU_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA"
                                                    " WHERE R.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"
                                                    " ORDER BY NS.SEQUENCIAL_NOTA_SAIDA"),
                                     titulo));
    } catch (const Exception&) {
    }
    try {
        if (texto.contains(QLatin1String("<numero pedido>")))
            texto.replace(QLatin1String("<numero pedido>"),
                          ValorUnico(QStringLiteral("/*PRG# 9070*/ SELECT P.NUMERO_PEDIDO FROM KORVU_FIN.RELACIONAMENTO_TITULO_RECEBER R"
                                                    " JOIN KORVU_VEN.PEDIDO P ON P.NUMERO_PEDIDO = R.NUMERO_PEDIDO"
                                                    " WHERE R.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"),
                                     titulo));
    } catch (const Exception&) {
    }
    try {
        // One query serves both placeholders, so it runs if either is present; replacing the
        // absent one changes nothing.
        if (texto.contains(QLatin1String("<codigo cliente>")) || texto.contains(QLatin1String("<codigo agente>"))) {
            auto q = std::make_unique<TQuery>();
            q->SetSQLText(QStringLiteral("SELECT CODIGO_CLIENTE, CODIGO_REPRESENTANTE FROM KORVU_FIN.TITULO_RECEBER"
                                         " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"));
            q->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).Value = titulo;
            q->Open();
            texto.replace(QLatin1String("<codigo cliente>"), q->FieldByName(QStringLiteral("CODIGO_CLIENTE")).AsString());
            texto.replace(QLatin1String("<codigo agente>"), q->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).AsString());
        }
    } catch (const Exception&) {
    }
    // From here on the values come from the row itself, with no query. A missing column counts as
    // zero.
    const auto dinheiro = [&dados](const char* coluna) {
        const TField* f = dados.FindField(QLatin1String(coluna));
        return f ? f->AsCurrency() : Currency();
    };
    const Currency abatimento = dinheiro("DESCONTO_ABATIMENTO");
    // The whole sentence stands or falls with the amount: 25 gives " Conceder Abatimento de
    // R$25,00 sobre o Valor do Título", while zero or less removes the placeholder.
    texto.replace(QLatin1String("<valor abatimento>"),
                  abatimento > Currency() ? QStringLiteral(" Conceder Abatimento de R$") + abatimento.RoundTo(2).ToBR(2)
                                                + QStringLiteral(" sobre o Valor do Título")
                                          : QString());
    texto.replace(QLatin1String("<valor_multa>"), DinheiroSemGrupo(dinheiro("VALOR_MULTA")));
    const TField* dias = dados.FindField(QStringLiteral("DIAS_PROTESTO"));
    const qint64 diasProtesto = dias ? dias->AsLargeInt() : 0;
    // Same rule as for the abatement: 5 gives "Sujeito a Protesto após 5 dias do Vencimento", and
    // 0, or a row without the column, leaves nothing behind.
    texto.replace(QLatin1String("<dias protesto>"),
                  diasProtesto > 0 ? QStringLiteral("Sujeito a Protesto após %1 dias do Vencimento").arg(diasProtesto) : QString());
    return texto;
}

// ---------------------------------------------------------------- builders

namespace {

void ColocarCampos(TJSONObjetoOrdenado& objeto, const TDataSet& dados, const TListaMapeamento& lista)
{
    for (const TDeDadosParaJSON& campo : lista) {
        const QJsonValue v = ValorCampoJSON(dados, campo);
        // Skipping undefined values here is what keeps a value that could not be converted out of
        // the JSON.
        if (!v.isUndefined())
            objeto.Put(campo.NomeColunaAPI(), v);
    }
}

// The message dataset's parameters from the row: a column of the same name, else the bank
// and collecting account of the row.
void ReabrirMensagens(TDataSet* mensagens, const TDataSet& dados)
{
    // Only a TQuery has parameters to fill from the row. Any other dataset is just refreshed or
    // opened, and so must already select the right message by itself.
    auto* q = qobject_cast<TQuery*>(mensagens);
    if (!q) {
        if (mensagens->Active())
            mensagens->Refresh();
        else
            mensagens->Open();
        return;
    }
    // Closed first so that the Open at the end runs the query again with this row's parameters;
    // otherwise the previous row's message would remain.
    q->Close();
    for (int i = 0; i < q->Params.Count(); ++i) {
        TParam& p = q->Params[i];
        QString coluna = p.Name;
        // The fallback names are tried only when the row has no column with the parameter's own
        // name.
        if (!dados.FindField(coluna)) {
            if (coluna.compare(QLatin1String("BANCO"), Qt::CaseInsensitive) == 0)
                coluna = QStringLiteral("CODIGO_BANCO");
            else if (coluna.compare(QLatin1String("SEQUENCIAL_CONTA_CORRENTE"), Qt::CaseInsensitive) == 0)
                coluna = QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT");
        }
        // A parameter that matches no column keeps the value it had before.
        if (const TField* f = dados.FindField(coluna))
            p.Value = f->Value();
    }
    q->Open();
}

}  // namespace

// Gives one object per row, in dataset order. A null dataset gives an empty list; a closed one is
// opened and stays open. The loop starts from the first row wherever the cursor was and leaves it
// at the end, so a caller that needs its position must restore it.
QList<TJSONObjetoOrdenado> MontarObjetosJSONBoletos(TDataSet* dados, const TListaMapeamento& lista, TDataSet* mensagens)
{
    QList<TJSONObjetoOrdenado> objetos;
    if (!dados)
        return objetos;
    if (!dados->Active())
        dados->Open();
    dados->First();
    while (!dados->Eof()) {
        TJSONObjetoOrdenado objeto;
        ColocarCampos(objeto, *dados, lista);
        // Declared inside the loop so that a row without a message does not take over the text of
        // the row before.
        QString observacao;
        if (mensagens) {
            ReabrirMensagens(mensagens, *dados);
            if (!mensagens->IsEmpty())
                observacao = mensagens->FieldByName(QStringLiteral("OBSERVACAO_BOLETO")).AsString();
        }
        // Placeholders are filled before the split, so the inserted texts count towards the 70
        // characters and lose their accents too. Without an observation the list is empty and no
        // message key is added.
        const QStringList linhas = LinhasMensagemBoleto(PreencherObservacaoBoleto(observacao, *dados));
        // The number is the line's position, padded to two digits: "TituloMensagem01" up to
        // "TituloMensagem08". Empty lines are skipped.
        for (int n = 0; n < linhas.size(); ++n)
            if (!linhas[n].isEmpty())
                objeto.Put(QStringLiteral("TituloMensagem%1").arg(n + 1, 2, 10, QChar(u'0')), linhas[n]);
        objetos.append(objeto);
        dados->Next();
    }
    return objetos;
}

QByteArray MontarJSONBoletos(TDataSet* dados, const TListaMapeamento& lista, TDataSet* mensagens)
{
    // A null dataset gives an empty text, which is not valid JSON, whereas a dataset without rows
    // gives "[]". A caller can tell the two apart.
    if (!dados)
        return {};
    QByteArray out = "[";
    bool primeiro = true;
    for (const TJSONObjetoOrdenado& o : MontarObjetosJSONBoletos(dados, lista, mensagens)) {
        if (!primeiro)
            out += ',';
        primeiro = false;
        out += o.ToJson();
    }
    return out + ']';
}

QByteArray MontarJSONImpressao(const TDataSet& dados, const TListaMapeamento& lista, const QStringList& identificadores)
{
    // Works on the current row only and does not move the cursor. With print type 1 and the
    // identifiers a and b the result is {"TipoImpressao":1,"Boletos":["a","b"]}; an empty list of
    // identifiers still sends "Boletos" as [].
    TJSONObjetoOrdenado objeto;
    ColocarCampos(objeto, dados, lista);
    QJsonArray ids;
    for (const QString& id : identificadores)
        ids.append(id);
    objeto.Put(QStringLiteral("Boletos"), ids);
    return objeto.ToJson();
}
