// KORVU.PKG_ERRO: the user's wording of a raw database error.
#include "suitedb/packages/Packages.h"
#include "suitedb/SuiteDatabase.h"

#include <QRegularExpression>

namespace suitedb {

namespace {

// Turns a raw database error into Portuguese wording for the user by trying a fixed table of
// regular expressions in order. MensagemErro does the matching, and the routine registered by
// RegisterPkgErro hands SQL callers the same result. TextosMensagemErro exposes the same table
// unprocessed, so both read one source. The first entry that matches wins, which makes the order
// of the table part of its behaviour: a broad pattern placed above a narrower one would hide it.
struct Wording {
    const char* pattern;  // matched against the raw text, without regard to case
    const char* text;     // \1 .. \9 take the pattern's groups
};

// The raw texts come from the SQLite engine, the PostgreSQL server or the routines ("ORA-nnnnn: ...").
const Wording kWordings[] = {
    {R"((?:UNIQUE constraint failed|ORA-00001)[:\s]*([^\n]*))",
     "Registro já cadastrado! Já existe um registro com esta mesma chave (\\1)."},
    {R"re(duplicate key value violates unique constraint "([^"]*)")re",
     "Registro já cadastrado! Já existe um registro com esta mesma chave (\\1)."},
    {R"re(update or delete on table "[^"]*" violates foreign key constraint)re",
     "Este registro não pode ser excluído ou alterado, pois existem outros registros vinculados a ele!"},
    {R"re(insert or update on table "[^"]*" violates foreign key constraint)re", "O registro informado não foi encontrado no cadastro relacionado!"},
    {R"re(null value in column "(\w+)"[^\n]*violates not-null constraint)re", "O campo \\1 é de preenchimento obrigatório!"},
    {R"re(value too long for type character varying\((\d+)\))re", "O texto informado é maior que o campo permite (\\1 caracteres)."},
    {R"(could not obtain lock|canceling statement due to lock timeout|deadlock detected|could not serialize access)",
     "O registro está bloqueado por outro usuário. Tente novamente em alguns instantes."},
    {R"re(relation "([^"]+)" does not exist)re", "A tabela ou visão \\1 não existe no banco de dados!"},
    {R"re(column "?([\w.]+)"? does not exist)re", "A coluna \\1 não existe no banco de dados!"},
    {R"(FOREIGN KEY constraint failed|ORA-02292)",
     "Este registro não pode ser excluído ou alterado, pois existem outros registros vinculados a ele!"},
    {R"(ORA-02291)", "O registro informado não foi encontrado no cadastro relacionado!"},
    {R"((?:NOT NULL constraint failed|ORA-01400)[:\s]*(?:[\w]+\.)?(\w+))", "O campo \\1 é de preenchimento obrigatório!"},
    {R"(CHECK constraint failed[:\s]*([^\n]*))", "O valor informado não é permitido (\\1)."},
    {R"(database is locked|database table is locked|ORA-00054)", "O registro está bloqueado por outro usuário. Tente novamente em alguns instantes."},
    {R"(file is not a database)",
     "O arquivo do banco de dados não é um banco de dados válido: está corrompido ou foi trocado por outro arquivo."
     " Restaure a última cópia de segurança da pasta do banco de dados."},
    {R"(database disk image is malformed)",
     "O banco de dados está corrompido. Não grave mais nada nele e restaure a última cópia de segurança da pasta do banco de dados."},
    {R"(attempt to write a readonly database|readonly database)",
     "O banco de dados está somente para leitura: verifique a permissão de gravação dos arquivos e da pasta do banco de dados."},
    {R"(database or disk is full)", "O disco do banco de dados está cheio: libere espaço e tente novamente. Nada foi gravado."},
    {R"(unable to open database file)",
     "Não foi possível abrir o arquivo do banco de dados: verifique se a pasta existe e se há permissão de acesso a ela."},
    {R"(disk I/O error)", "Erro de leitura ou gravação no disco do banco de dados: verifique o disco e tente novamente."},
    {R"((?:no such table|ORA-00942)[:\s]*([^\n]*))", "A tabela ou visão \\1 não existe no banco de dados!"},
    {R"((?:no such column|ORA-00904)[:\s]*([^\n]*))", "A coluna \\1 não existe no banco de dados!"},
    {R"(ORA-02289)", "A sequência não existe no banco de dados!"},
    {R"(ORA-01979|ORA-01919)", "Não foi possível ativar a permissão de acesso ao banco de dados. Contate o administrador do sistema."},
    // Application errors raised by the routines carry their own Portuguese text.
    {R"(ORA-20\d{3}:\s*([^\n]*))", "\\1"},
};

// A missing or null argument becomes an empty string, which no pattern matches, so the routine
// returns empty text instead of failing.
QVariant mensagemErro(TEngine*, const QVariantList& a) { return MensagemErro(a.value(0).toString()); }

}  // namespace

QString MensagemErro(const QString& raw)
{
    // Walks the table from the top and stops at the first match. For example "ORA-20010: pedido 5
    // não encontrado" falls through to the last entry, whose text is just the captured group, and
    // comes out as "pedido 5 não encontrado".
    for (const Wording& w : kWordings) {
        const QRegularExpression re(QString::fromUtf8(w.pattern), QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = re.match(raw);
        if (!m.hasMatch())
            continue;
        QString text = QString::fromUtf8(w.text);
        // lastCapturedIndex is 0 for a pattern without groups, so its text is used unchanged.
        // Markers have a single digit, hence the limit of 9; with ten groups, replacing \1 would
        // already have damaged a \10.
        for (int g = 1; g <= m.lastCapturedIndex() && g <= 9; ++g)
            text.replace(QStringLiteral("\\%1").arg(g), m.captured(g).trimmed());
        // What the job was doing stays in front of the wording ("Não foi possível obter o próximo
        // valor da sequência SQ_X: database is locked" keeps its first part).
        const QString contexto = raw.left(m.capturedStart());
        // Leading text counts as context only when it ends in a colon. Anything else before the
        // match, such as a bare severity word, is dropped and the wording stands alone.
        if (contexto.trimmed().endsWith(u':'))
            return contexto.trimmed() + u' ' + text;
        return text;
    }
    // An unrecognised error goes back untouched, so no detail is lost when the table has no entry
    // for it.
    return raw;
}

QList<TTextoErro> TextosMensagemErro()
{
    // The copies keep table order and still hold the \1 markers unfilled. A reader that wants the
    // results of MensagemErro must also take the first match, ignore case and fill in the groups
    // itself.
    QList<TTextoErro> textos;
    for (const Wording& w : kWordings)
        textos << TTextoErro{QString::fromUtf8(w.pattern), QString::fromUtf8(w.text)};
    return textos;
}

void RegisterPkgErro(TEngine* db)
{
    DefineRoutine(db, QStringLiteral("KORVU.PKG_ERRO.MENSAGEM_ERRO"), 1, mensagemErro);
}

}  // namespace suitedb
