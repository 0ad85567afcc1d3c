/*
 * Runs the module's short database queries, such as single values, records, sequence numbers,
 * company data and permissions, mostly by building, binding, opening and reading a query within
 * one call. Values travel as parameters, while table, column and sequence names become part of the
 * SQL text. Other routines rewrite SQL text before it is run, by folding a criterion's column or
 * switching marked blocks on and off, and SubstituiTexto is the replacement step they share. The
 * rest fills the key lists of KORVU.CLAUSULA_IN and tells whether a query's record has changed.
 */
#include "shared/U_KORVU.h"

#include "platform/core/Exception.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TParams.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"

#include <QRegularExpression>

namespace {

const QString kDataBase = QStringLiteral("Data_Base");

// Builds the lookup shared by BuscaValor and BuscaRegistro, with the key as parameter :1. The
// extra condition goes in parentheses so that an OR inside it cannot reach past the key: "A = 1 OR
// B = 2" still applies only to rows of that key.
QStringList sqlBusca(const QString& tabela, const QString& coluna, const QString& colunaChave, const QString& condicao)
{
    QStringList sql{QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM ") + tabela + QStringLiteral(" WHERE ") +
                    colunaChave + QStringLiteral(" = :1")};
    if (!condicao.isEmpty())
        sql << QStringLiteral("AND (") + condicao + u')';
    return sql;
}

}  // namespace

QVariant BuscaValor(const QString& tabela, const QString& coluna, const QString& colunaChave, const QString& condicao,
                    const QVariant& valorChave)
{
    // The key travels as text; a date and a fractional number keep their type, since the
    // database would not read the module's dd/mm/yyyy or its decimal comma as one.
    const int tipoChave = valorChave.typeId();
    const bool tipado = tipoChave == QMetaType::QDate || tipoChave == QMetaType::QDateTime || tipoChave == QMetaType::Double ||
                        tipoChave == QMetaType::Float;
    const QVariant chave = tipado ? valorChave : QVariant(TField::VariantToString(valorChave, ftUnknown));
    return TQuery::Valor(sqlBusca(tabela, coluna, colunaChave, condicao).join(u'\n'), {{QStringLiteral("1"), chave}}, kDataBase);
}

// Copies the first row found into parameters named after its fields, so the result outlives the
// query, which ends with this call. The values are stored as text. The key is bound with the type
// it came in, unlike in BuscaValor. No row gives a null pointer, which the caller must test;
// otherwise the caller owns the result.
std::unique_ptr<TParams> BuscaRegistro(const QString& tabela, const QString& colunas, const QString& colunaChave,
                                       const QString& condicao, const QVariant& valorChave)
{
    auto q = TQuery::Consulta(sqlBusca(tabela, colunas, colunaChave, condicao));
    q->ParamByName(QStringLiteral("1")).Value = valorChave;
    q->Open();
    if (q->IsEmpty())
        return nullptr;
    auto result = std::make_unique<TParams>();
    for (int i = 0; i < q->FieldCount(); ++i) {
        TParam& p = result->CreateParam(q->Fields(i)->FieldName);
        p.ParamType = ptInputOutput;
        p.Value = q->Fields(i)->AsString();
    }
    return result;
}

QVariant RazaoSocialEmpresa(const QVariant& empresa)
{
    return BuscaValor(QStringLiteral("KORVU_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_EMPRESA"), QString(), empresa);
}

QVariant RazaoSocialCliente(const QVariant& cliente)
{
    return BuscaValor(QStringLiteral("KORVU_FIN.CLIENTE"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_CLIENTE"), QString(), cliente);
}

// The column is part of the text because a parameter cannot stand for a column name. There is no
// WHERE, so the table is taken to hold a single row of settings.
QVariant LeConfiguracao(const QString& coluna)
{
    return TQuery::Valor(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM KORVU.CONFIG_KORVU"), {}, kDataBase);
}

// The query comes back already open and belongs to the caller, who reads from it directly.
std::unique_ptr<TQuery> AbreConsulta(const QString& sql)
{
    auto q = TQuery::Consulta(sql.split(u'\n'));
    q->Open();
    return q;
}

// NEXTVAL moves the sequence on, so each successful call uses up a number whether or not the
// caller stores it. Call it once for each record and keep the result.
double ProximoSequencial(const QString& sequencia)
{
    const QString nome = sequencia.trimmed();
    try {
        auto q = TQuery::Consulta({QStringLiteral("SELECT ") + nome + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL")});
        q->Open();
        return q->FieldByName(QStringLiteral("SEQUENCIAL")).AsFloat();
    } catch (const EAbort&) {
        // An abort goes on as it is, without the sequence message put around it.
        throw;
    } catch (const Exception& e) {
        // Only a sequence the database does not know is said not to exist; any other failure (a
        // busy or damaged database, no connection) keeps its cause.
        if (e.Message.contains(QStringLiteral("ORA-02289")))
            throw Exception(QStringLiteral("Sequence ") + nome + QStringLiteral(" não existe!"));
        throw Exception(QStringLiteral("Não foi possível obter o próximo valor da sequência %1: %2").arg(nome, e.Message));
    }
}

// Reads the database's clock rather than the workstation's, so that all users of one server work
// with the same date and time.
QDateTime DataServidor()
{
    auto q = TQuery::Consulta({QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")});
    q->Open();
    return q->FieldByName(QStringLiteral("Data")).AsDateTime();
}

QString UsuarioBanco()
{
    // USER is a reserved word in Oracle, so as a column alias it needs the quotes.
    auto q = TQuery::Consulta({QStringLiteral("select user \"USER\" from dual")});
    q->Open();
    return q->FieldByName(QStringLiteral("USER")).AsString();
}

int CodigoUsuarioBanco()
{
    auto q = TQuery::Consulta({QStringLiteral("select uid \"CODIGO_USER\" from dual")});
    q->Open();
    return q->FieldByName(QStringLiteral("CODIGO_USER")).AsInteger();
}

// Asks the database package for the company, so the answer depends on what the package holds for
// this connection. The integer comes wrapped in a QVariant and can be passed straight to
// RazaoSocialEmpresa as its key.
QVariant EmpresaAtual()
{
    auto q = TQuery::Consulta({QStringLiteral("select KORVU.PKG_KORVU.Get_Empresa EMPRESA from dual")});
    q->Open();
    return q->FieldByName(QStringLiteral("EMPRESA")).AsInteger();
}

QString NomeEmpresa(double codigoEmpresa)
{
    // Zero or a negative code stands for all companies and is answered without a query.
    if (codigoEmpresa <= 0)
        return QStringLiteral("<Todas>");
    auto q = TQuery::Consulta({QStringLiteral("select RAZAO_SOCIAL NOME from KORVU_FIS.EMPRESA WHERE Codigo_Empresa=:empresa")});
    q->ParamByName(QStringLiteral("empresa")).SetAsFloat(codigoEmpresa);
    q->Open();
    return q->FieldByName(QStringLiteral("NOME")).AsString().toUpper();
}

// A missing company, an empty column, a database error and bytes that are no known image format
// all end in a null QImage. The caller tests isNull() and never has to handle an exception for a
// logo.
QImage LogotipoEmpresa()
{
    try {
        auto q = TQuery::Consulta({QStringLiteral("SELECT LOGOTIPO FROM KORVU_FIS.EMPRESA"),
                               QStringLiteral(" WHERE CODIGO_EMPRESA = KORVU.PKG_KORVU.GET_EMPRESA")});
        q->Open();
        if (q->IsEmpty() || q->FieldByName(QStringLiteral("LOGOTIPO")).IsNull())
            return QImage();
        return QImage::fromData(q->FieldByName(QStringLiteral("LOGOTIPO")).AsBytes());
    } catch (...) {
        return QImage();
    }
}

QString RamoAtividadeEmpresa(double codigoEmpresa)
{
    auto q = TQuery::Consulta({QStringLiteral("SELECT RAMO_ATIVIDADE FROM KORVU_FIS.EMPRESA "),
                           QStringLiteral(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA ")});
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(codigoEmpresa);
    q->Open();
    return q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("RAMO_ATIVIDADE")).AsString();
}

// An entity that is not found gives 0, the same as one stored with 0, so the result cannot tell
// the two apart.
int EntidadeAtiva(double idEntidade)
{
    auto q = TQuery::Consulta({QStringLiteral(" select ativa "), QStringLiteral("   from korvu_ven.entidade "),
                           QStringLiteral("  where id_entidade = :id_entidade ")});
    q->ParamByName(QStringLiteral("id_entidade")).SetAsFloat(idEntidade);
    q->Open();
    return q->IsEmpty() ? 0 : q->FieldByName(QStringLiteral("ativa")).AsInteger();
}

// The decision is made by the database function; its number is handed back unchanged for the
// caller to interpret.
int LiberacaoVencimentoPagar(const QString& numeroTitulo, const QString& usuarioLiberado, double codigoEmpresa,
                             double codigoFornecedor, const QDate& dataVencimento)
{
    auto q = TQuery::Consulta({QStringLiteral("select korvu_fin.pkg_titulo_pagar.LiberacaoVencimentoPagar(:codigo_empresa,"
                                          " :codigo_fornecedor, :numero_titulo, :usuario_liberado, :data_vencimento) liberacao"),
                           QStringLiteral("  from korvu.dual")});
    q->ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(codigoEmpresa);
    q->ParamByName(QStringLiteral("codigo_fornecedor")).SetAsFloat(codigoFornecedor);
    q->ParamByName(QStringLiteral("numero_titulo")).SetAsString(numeroTitulo);
    q->ParamByName(QStringLiteral("usuario_liberado")).SetAsString(usuarioLiberado);
    q->ParamByName(QStringLiteral("data_vencimento")).SetAsDate(dataVencimento);
    q->Open();
    return q->FieldByName(QStringLiteral("liberacao")).AsInteger();
}

// The function is selected from the configuration table instead of dual, so it yields one result
// for each row there. The first is used, and an empty table gives an empty text.
QString FormataNumeroTituloReceber(const QString& numeroTitulo, const QString& separador, const QString& formato,
                                   double codigoEmpresa, int parcela)
{
    auto q = TQuery::Consulta({QStringLiteral("select korvu_fin.pkg_titulo_receber.formatanumerotituloreceber(:p_codigo_empresa,"
                                          " :p_numero_titulo, :p_parcela, :p_separador, :p_formato) retorno"),
                           QStringLiteral("  from korvu.config_korvu")});
    q->ParamByName(QStringLiteral("p_codigo_empresa")).SetAsFloat(codigoEmpresa);
    q->ParamByName(QStringLiteral("p_numero_titulo")).SetAsString(numeroTitulo);
    q->ParamByName(QStringLiteral("p_parcela")).SetAsInteger(parcela);
    q->ParamByName(QStringLiteral("p_separador")).SetAsString(separador);
    q->ParamByName(QStringLiteral("p_formato")).SetAsString(formato);
    q->Open();
    return q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("retorno")).AsString();
}

// Removes every value stored under the key, of whatever type.
void LimpaClausulaIn(int chave)
{
    auto q = TQuery::Consulta({QStringLiteral("DELETE KORVU.CLAUSULA_IN WHERE CHAVE = :Chave")});
    q->ParamByName(QStringLiteral("Chave")).SetAsInteger(chave);
    q->ExecSQL();
}

// Adds one value under the key, in the column that fits its type: NUMERO, DATA or CARACTER. Null
// values and types not listed here, a qint64 or a bool among them, raise Exception before any SQL
// runs, so a caller converts them first.
void InsereClausulaIn(int chave, const QVariant& valor)
{
    QString sql = QStringLiteral("INSERT INTO KORVU.CLAUSULA_IN ( CHAVE , ");
    QVariant dados;
    const int type = valor.isValid() ? valor.typeId() : QMetaType::UnknownType;
    // Currency is a class of its own and not one of Qt's built-in numeric types, so it has its own
    // test and is turned into a double for binding.
    if (valor.isValid() && !valor.isNull() && valor.metaType() == QMetaType::fromType<Currency>()) {
        sql += QStringLiteral("NUMERO ) ");
        dados = valor.value<Currency>().ToDouble();
    } else if (valor.isNull() || !valor.isValid()) {
        throw Exception(QStringLiteral("Tipo de dado inválido!"));
    } else if (type == QMetaType::Short || type == QMetaType::Int || type == QMetaType::UChar ||
               type == QMetaType::Float || type == QMetaType::Double) {
        sql += QStringLiteral("NUMERO ) ");
        dados = valor;
    } else if (type == QMetaType::QDate || type == QMetaType::QDateTime) {
        sql += QStringLiteral("DATA )");
        dados = valor;  // bound as a date, so the database stores it as one
    } else if (type == QMetaType::QString) {
        sql += QStringLiteral("CARACTER ) ");
        dados = valor;
    } else {
        throw Exception(QStringLiteral("Tipo de dado inválido!"));
    }
    sql += QStringLiteral("VALUES ( :CHAVE , :DADOS )");
    auto q = TQuery::Consulta({sql});
    q->ParamByName(QStringLiteral("CHAVE")).SetAsInteger(chave);
    q->ParamByName(QStringLiteral("DADOS")).Value = dados;
    q->ExecSQL();
}

void PreencheClausulaIn(int chave, const QVariantList& valores)
{
    // One transaction for the list (a savepoint of the one open): a statement outside a
    // transaction would be one of its own, a commit for every key.
    TTransactionGuard lista(*TQuery().Database());
    // Clearing first makes the key hold exactly this list, with nothing left from an earlier
    // search. An empty list just leaves the key without values.
    LimpaClausulaIn(chave);
    for (const QVariant& v : valores)
        InsereClausulaIn(chave, v);
    // Reached only when every insert went through: a value that InsereClausulaIn refuses throws
    // before this line, and the new list is not committed.
    lista.Commit();
}

// Accepts one to three parts joined by dots, as in "KORVU_FIN.CLIENTE.RAZAO_SOCIAL", each starting
// with a letter or underscore. An empty name, a fourth part, or a space, quote or parenthesis
// within the name raises Exception. It is meant for names that go into SQL text, where no
// parameter can be used.
void VerificaIdentificador(const QString& nome)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#]*(\\.[A-Za-z_][A-Za-z0-9_$#]*){0,2}$"));
    if (!plain.match(nome).hasMatch())
        throw Exception(QStringLiteral("Nome de coluna inválido: \"%1\".").arg(nome));
}

// Replaces every occurrence in one pass from left to right, with case respected. The search goes
// on after the replaced text and never looks at what was inserted, so turning ":" into "::" ends
// and gives "a::b" for "a:b".
QString SubstituiTexto(const QString& texto, const QString& procurado, const QString& substituto)
{
    // An empty search text would match at the same place for ever, as the position would not
    // advance.
    if (procurado.isEmpty())
        return texto;
    QString result;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = texto.indexOf(procurado, from, Qt::CaseSensitive);
        if (at < 0)
            break;
        result += texto.mid(from, at - from);
        result += substituto;
        from = at + procurado.size();
    }
    result += texto.mid(from);
    return result;
}

// Works line by line, so a text that runs over a line break is not found. AlternaBlocoSQL takes
// the whole text instead, because its blocks may span lines.
void SubstituiNoSQL(TQuery& query, const QString& procurado, const QString& substituto)
{
    QStringList lines = query.SQL();
    for (QString& line : lines)
        line = SubstituiTexto(line, procurado, substituto);
    query.SetSQL(lines);
}

// Puts the column of a criterion inside funcao, or takes an earlier fold off when funcao is empty.
// "AND NOME LIKE :NOME" with "UPPER" becomes "AND UPPER(NOME) LIKE :NOME"; that line with "LOWER"
// becomes "AND LOWER(NOME) LIKE :NOME", and with an empty funcao it is the first text again. The
// match starts at the line's first AND, so a line should hold one criterion. A comparison with a
// literal or with a numbered parameter such as :1 does not match, and such a line comes back
// unchanged.
QString DobraColunaDoCriterio(const QString& linha, const QString& funcao)
{
    // The expression between the criterion's AND and its comparison with the parameter.
    static const QRegularExpression criterio(QStringLiteral("(\\bAND\\s+)(.+?)(\\s*(?:==|=|<>|<=|>=|<|>|LIKE)\\s*:[A-Za-z_])"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = criterio.match(linha);
    if (!m.hasMatch())
        return linha;
    // A list that keeps its text between searches (the payables') holds the fold of the last
    // one: it is taken off first, so the column is folded once, by the case chosen now.
    QString coluna = m.captured(2).trimmed();
    static const QRegularExpression dobrada(QStringLiteral("^(?:UPPER|LOWER)\\((.*)\\)$"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch d = dobrada.match(coluna);
    bool desdobrou = false;
    if (d.hasMatch()) {
        // Only when the outer parentheses are the fold's own ("UPPER(A) || LOWER(B)" is no fold).
        int nivel = 0;
        bool fecha = false;
        // Counts the parentheses of the inner text. "UPPER(TRIM(NOME))" leaves "TRIM(NOME)", which
        // goes to 1 and back to 0, so the fold is real. "UPPER(A) || LOWER(B)" leaves "A) ||
        // LOWER(B", which drops to -1 at once, so the column is kept whole.
        for (const QChar c : d.captured(1)) {
            nivel += c == u'(' ? 1 : c == u')' ? -1 : 0;
            fecha = fecha || nivel < 0;
        }
        if (!fecha && nivel == 0) {
            coluna = d.captured(1);
            desdobrou = true;
        }
    }
    // No fold is wanted and none was taken off, so there is nothing to write back.
    if (funcao.isEmpty() && !desdobrou)
        return linha;
    QString r = linha;
    // Replaces by position and not by text, so the same name in the parameter, as in :NOME, is not
    // touched.
    r.replace(m.capturedStart(2), m.capturedLength(2), funcao.isEmpty() ? coluna : funcao + u'(' + coluna + u')');
    return r;
}

QString AlternaBlocoSQL(const QString& sql, const QStringList& tags, bool ativar)
{
    QString s = sql;
    for (const QString& t : tags) {
        const QString ri = QStringLiteral("/*") + t + QStringLiteral("(R)");
        const QString rf = t + QStringLiteral("(R)*/");
        const QString ii = QStringLiteral("/*") + t + QStringLiteral("(I)*/");
        const QString iff = QStringLiteral("/*") + t + QStringLiteral("(F)*/");
        const QString& a = ativar ? ri : ii;
        const QString& b = ativar ? rf : iff;
        const QString& a2 = ativar ? ii : ri;
        const QString& b2 = ativar ? iff : rf;
        // Each pass turns one block; the turned block no longer holds A and B, so the loop ends.
        // A closing marker before its opening one is malformed: that block is left as it is.
        qsizetype searchFrom = 0;
        for (;;) {
            const qsizetype pa = s.indexOf(a, searchFrom);
            if (pa < 0)
                break;
            const qsizetype pb = s.indexOf(b, pa + a.size());
            if (pb < 0)
                break;
            const qsizetype end = pb + b.size();
            QString block = s.mid(pa, end - pa);
            block = SubstituiTexto(block, a, a2);
            block = SubstituiTexto(block, b, b2);
            // Every colon between the markers is converted, not just those of parameters, so one
            // inside a quoted text is doubled and restored as well.
            block = ativar ? SubstituiTexto(block, QStringLiteral("::"), QStringLiteral(":"))
                           : SubstituiTexto(block, QStringLiteral(":"), QStringLiteral("::"));
            s = s.left(pa) + block + s.mid(end);
            // The block's length has changed, so the next search starts from its new end.
            searchFrom = pa + block.size();
        }
    }
    return s;
}

void AlternaBlocoSQL(TQuery& query, const QStringList& tags, bool ativar)
{
    query.SetSQLText(AlternaBlocoSQL(query.SQLText(), tags, ativar));
}

bool RegistroAlterado(const TQuery* query) { return RegistroAlterado(query, {}); }

// Tells whether the current record holds something to save, leaving out the fields named in
// mostradas. In an edit the current and the original value are compared as text, so changing 10 to
// 12 and back to 10 is no change. In an insert any field that is not null counts, including one
// filled in by code.
bool RegistroAlterado(const TQuery* query, const QStringList& mostradas)
{
    // A new record in an otherwise empty query still has to be examined, so emptiness ends the
    // check only outside an insert.
    if (!query || !query->Active() || (query->IsEmpty() && query->State() != dsInsert))
        return false;
    for (int i = 0; i < query->FieldCount(); ++i) {
        const TField* f = query->Fields(i);
        if (!mostradas.isEmpty() && mostradas.contains(f->FieldName, Qt::CaseInsensitive))
            continue;
        const bool blob = f->DataType == ftBlob || f->DataType == ftMemo;
        // Blobs and memos go by their Modified flag, which spares comparing their contents. It is
        // also the only test that applies when the query is in neither edit nor insert.
        if (blob) {
            if (f->Modified)
                return true;
            continue;
        }
        if (query->State() == dsEdit) {
            if (TField::VariantToString(f->Value(), f->DataType) != TField::VariantToString(f->OldValue(), f->DataType))
                return true;
        } else if (query->State() == dsInsert) {
            if (!f->IsNull())
                return true;
        }
    }
    return false;
}

// Takes the record's values as text, by field position, for RegistroAlteradoDesde to compare
// later. Null becomes an empty text, so a change from null to empty text is not noticed. A missing
// or closed query gives an empty list.
QStringList RetratoRegistro(const TQuery* query)
{
    QStringList r;
    if (!query || !query->Active())
        return r;
    for (int i = 0; i < query->FieldCount(); ++i) {
        const TField* f = query->Fields(i);
        r << (f->IsNull() ? QString() : TField::VariantToString(f->Value(), f->DataType));
    }
    return r;
}

// The snapshot must come from the same query with the same fields, since only positions are
// compared. A query closed since then, or moved to a record with other values, counts as changed.
bool RegistroAlteradoDesde(const TQuery* query, const QStringList& retrato)
{
    return RetratoRegistro(query) != retrato;
}

// One row for this pair of account and kind of charge is enough to approve it. Without one the
// result is false whether or not the warning is shown; avisar only decides about the message.
bool VerificaHomologacaoBoleto(const QString& numeroConta, bool avisar, double sequencialContaCorrente,
                               double idEspecieCobranca)
{
    auto q = TQuery::Consulta({QStringLiteral("SELECT 1 FROM KORVU_FIN.HOMOLOGACAO_BOLETO"),
                           QStringLiteral(" WHERE id_especie_cobranca = :id_especie_cobranca"),
                           QStringLiteral("   AND sequencial_conta_corrente = :sequencial_conta_corrente")});
    q->ParamByName(QStringLiteral("id_especie_cobranca")).SetAsFloat(idEspecieCobranca);
    q->ParamByName(QStringLiteral("sequencial_conta_corrente")).SetAsFloat(sequencialContaCorrente);
    q->Open();
    if (!q->IsEmpty())
        return true;
    if (avisar) {
        // No source of the system's version is settled yet, so its place stays empty.
        const QString versao;
        // The code is padded to five digits, so 12 is shown as 00012.
        MessageBox(QStringLiteral("ATENÇÃO: Não está homologada a impressão de boleto para a conta ") + numeroConta +
                       QStringLiteral(", espécie de cobrança ") +
                       QString::number(qint64(idEspecieCobranca)).rightJustified(5, u'0') + versao +
                       QStringLiteral(" e não será possível a emissão do boleto, por favor, contacte o administrador do sistema!"),
                   QStringLiteral(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
    }
    return false;
}

// Only 1 grants the action; any other number the package returns denies it.
bool VerificaPermissaoAcao(const QString& acao, const QString& formulario)
{
    auto q = TQuery::Consulta({QStringLiteral("select KORVU.PKG_KORVU.VERIFICA_PERMISSAO_ACAO(:acao, :formulario) PERMITIDO from dual")});
    q->ParamByName(QStringLiteral("acao")).SetAsString(acao);
    q->ParamByName(QStringLiteral("formulario")).SetAsString(formulario);
    q->Open();
    return q->FieldByName(QStringLiteral("PERMITIDO")).AsInteger() == 1;
}

// Hands over the session parameters once: the rows are read in the order of n_value and then
// deleted, so a second call finds only what was written since. The read must come before the
// delete. In the LIKE pattern the asterisks are plain characters and only % is a wildcard. A row
// named "*BDE*X" with the value 1 gives "X=1", and each line, the last included, ends in a line
// break; no rows give an empty text.
QString ParametrosSessaoBDE()
{
    auto q = TQuery::Consulta({QStringLiteral("select * from korvu.korvu_session where name like '*BDE*%' order by n_value")});
    q->Open();
    QStringList lines;
    for (q->First(); !q->Eof(); q->Next())
        lines << q->FieldByName(QStringLiteral("name")).AsString().remove(QStringLiteral("*BDE*")) + u'=' +
                     q->FieldByName(QStringLiteral("c_value")).AsString();
    q->Close();
    auto del = TQuery::Consulta({QStringLiteral("delete korvu.korvu_session where name like '*BDE*%'")});
    del->ExecSQL();
    return lines.isEmpty() ? QString() : lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}
