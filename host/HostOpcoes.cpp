/*
 * Turns a command's arguments into a table of option values, checking them against the list of
 * options the command knows. Le stops at the first problem and leaves its text for Erro(), so
 * values should be read only after it returned true. An option that was not given then reads as
 * empty text or as 0.
 */
#include "host/HostOpcoes.h"

QString TOpcoes::ErroInteiro(const QString& nome, const QString& valor, int* numero)
{
    bool ok = false;
    // A number too large for int, such as 3000000000, fails the conversion and is refused like any
    // other bad text.
    const int n = valor.trimmed().toInt(&ok);
    if (!ok || n <= 0)
        return QStringLiteral("Valor inválido para a opção %1: \"%2\" (informe um número inteiro maior que zero)").arg(nome, valor);
    // Written only on success; a caller that wants just the check passes null.
    if (numero)
        *numero = n;
    return {};
}

bool TOpcoes::Le(const QStringList& args, const QList<TOpcao>& conhecidas)
{
    valores_.clear();
    erro_.clear();
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const TOpcao* opcao = nullptr;
        for (const TOpcao& o : conhecidas)
            if (o.nome == a)
                opcao = &o;
        if (!opcao) {
            erro_ = a.startsWith(u'-') ? QStringLiteral("Opção desconhecida: %1").arg(a)
                                       : QStringLiteral("Argumento inesperado: %1").arg(a);
            return false;
        }
        if (valores_.contains(a)) {
            erro_ = QStringLiteral("A opção %1 foi informada mais de uma vez").arg(a);
            return false;
        }
        if (opcao->tipo == TOpcao::Marca) {
            valores_.insert(a, QStringLiteral("1"));
            continue;
        }
        if (i + 1 >= args.size()) {
            erro_ = QStringLiteral("A opção %1 precisa de um valor").arg(a);
            return false;
        }
        // The next argument is consumed whatever it looks like, so "--titulo -5" reports an
        // invalid value and not an unknown option.
        const QString valor = args[++i];
        if (valor.trimmed().isEmpty()) {
            erro_ = QStringLiteral("A opção %1 precisa de um valor").arg(a);
            return false;
        }
        if (opcao->tipo == TOpcao::Inteiro) {
            erro_ = ErroInteiro(a, valor, nullptr);
            if (!erro_.isEmpty())
                return false;
        }
        valores_.insert(a, valor);
    }
    return true;
}
