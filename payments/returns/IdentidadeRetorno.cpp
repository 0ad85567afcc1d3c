/*
 * Decides from a return file's own text whether it is a return and which of the bank's registered
 * accounts it belongs to. A layout function builds a TIdentidadeLeiaute: the positions to read,
 * each paired with a function giving the value an account should have there. ConfereTipoArquivo
 * tests the type mark, and IdentificaArquivo compares the fields with a list of accounts such as
 * ContasDoBanco loads. IdentificaArquivo does not look at the type itself, so the type check has
 * to run before it. Both refuse a file by throwing Exception, and no state is kept between calls.
 */
#include "payments/returns/IdentidadeRetorno.h"

#include "payments/returns/LeitorRetorno.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "shared/Rotinas.h"

#include <QStringList>

namespace Retorno {

namespace {

// Two values of a field are the same when their digits are the same number (the file fills with
// zeros what the register keeps without them), or, when either is more than digits, the same text.
bool iguais(const QString& doArquivo, const QString& esperado)
{
    // Padding goes first: a trailing blank would fail the digit test below, and "3064 " would then
    // be compared with "03064" as text and differ.
    const QString a = doArquivo.trimmed();
    const QString b = esperado.trimmed();
    auto semZeros = [](const QString& t) {
        int i = 0;
        // Stops before the last character, so "000" becomes "0" and not an empty text; "03064"
        // becomes "3064".
        while (i < t.size() - 1 && t[i] == u'0')
            ++i;
        return t.mid(i);
    };
    auto digitos = [](const QString& t) {
        for (QChar c : t)
            if (c < u'0' || c > u'9')
                return false;
        // An empty text is no number, so a blank field falls to the text comparison and does not
        // equal "0".
        return !t.isEmpty();
    };
    // The digits are compared as text and never converted, so a code too long for an integer type
    // still compares exactly.
    if (digitos(a) && digitos(b))
        return semZeros(a) == semZeros(b);
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A record of the file that carries the company's fields, or null when there is none.
const TRegistroRetorno* registroIdentificacao(const TArquivoRetorno& a, const TIdentidadeLeiaute& l)
{
    // Registro(0) below needs at least one record.
    if (a.QuantidadeLinhas() == 0)
        return nullptr;
    if (!l.CampoTipoIdentificacao.Definido())
        return &a.Registro(0);
    // The first record of the type speaks for the whole file; later ones are not compared with it.
    for (int i = 0; i < a.QuantidadeLinhas(); ++i)
        if (a.Registro(i).Campo(l.CampoTipoIdentificacao) == l.TipoIdentificacao)
            return &a.Registro(i);
    return nullptr;
}

// Compares one field of the file with one account. The expected value is tested first, so a field
// the account has nothing for counts as a match, and a Confere function runs only when there is
// something to compare.
bool confere(const TRegistroRetorno& r, const TContaRetorno& c, const TCampoIdentidade& f)
{
    const QString esperado = f.Esperado(c);
    if (esperado.trimmed().isEmpty())
        return true;
    return f.Confere ? f.Confere(r.Campo(f.Campo), c) : iguais(r.Campo(f.Campo), esperado);
}

// "CNPJ 11222333000181, agência 03064" as the file writes them.
QString doArquivo(const TRegistroRetorno& r, const QList<TCampoIdentidade>& campos, bool empresa)
{
    QStringList partes;
    for (const TCampoIdentidade& f : campos)
        if (f.Empresa == empresa) {
            const QString v = r.Campo(f.Campo).trimmed();
            // Both values go in through one arg call, so a "%1" inside the file's text is not
            // taken for a placeholder.
            partes << QStringLiteral("%1 %2").arg(QString::fromUtf8(f.Nome), v.isEmpty() ? QStringLiteral("em branco") : v);
        }
    return partes.join(QStringLiteral(", "));
}

// The same of an account, as the register holds them.
QString daConta(const TContaRetorno& c, const QList<TCampoIdentidade>& campos, bool empresa)
{
    QStringList partes;
    for (const TCampoIdentidade& f : campos)
        if (f.Empresa == empresa) {
            // Shows the value that was compared, not the raw column: for HSBC that is the account
            // with part of its check characters.
            const QString v = f.Esperado(c).trimmed();
            partes << QStringLiteral("%1 %2").arg(QString::fromUtf8(f.Nome), v.isEmpty() ? QStringLiteral("não cadastrado") : v);
        }
    return partes.join(QStringLiteral(", "));
}

// An account without a name is still told apart in the messages, by its key.
QString nomeConta(const TContaRetorno& c)
{
    return c.Nome.trimmed().isEmpty() ? QStringLiteral("conta %1").arg(c.Sequencial) : c.Nome.trimmed();
}

QString digitos(const QString& t) { return SomenteDigitos(t); }

// Esperado is a plain function pointer, so the lambdas of these helpers cannot capture anything;
// whatever varies by layout has to travel in the other members, as the position does in Campo.
TCampoIdentidade cnpj(TCampoArquivo campo) { return {"CNPJ", true, campo, [](const TContaRetorno& c) { return digitos(c.Cnpj); }}; }
TCampoIdentidade agencia(TCampoArquivo campo) { return {"agência", false, campo, [](const TContaRetorno& c) { return c.Agencia; }}; }
TCampoIdentidade conta(TCampoArquivo campo) { return {"conta", false, campo, [](const TContaRetorno& c) { return c.Conta; }}; }
// The flag picks the pass of IdentificaArquivo that compares the code: true rejects the file as
// another company's, false as another account's.
TCampoIdentidade codigoEmpresa(TCampoArquivo campo, bool empresa)
{
    return {"código da empresa no banco", empresa, campo, [](const TContaRetorno& c) { return c.Identificacao; }};
}

}  // namespace

// An empty Contas answers false for any key.
bool TIdentificacaoArquivo::Conta(qint64 sequencial) const
{
    for (const TContaRetorno& c : Contas)
        if (c.Sequencial == sequencial)
            return true;
    return false;
}

// Tests the mark in the first record. A layout without a type field is not tested at all.
void ConfereTipoArquivo(const TArquivoRetorno& a, const TIdentidadeLeiaute& l, int tamanho)
{
    if (a.QuantidadeLinhas() == 0 || !l.Tipo.Definido())
        return;
    const qsizetype largura = a.Registro(0).Texto().size();
    // In a record of some other length the type's positions could hold anything, so no conclusion
    // is drawn. The remittance's own length has to be let through: a Unibanco remittance of 320
    // positions would otherwise end in a message about record length, not in the one that says it
    // is a remittance.
    if (largura != tamanho && largura != l.TamanhoRemessa)
        return;
    const QString tipo = a.Registro(0).Campo(l.Tipo);
    const QString onde = l.Tipo.Tamanho == 1 ? QStringLiteral("na posição %1").arg(l.Tipo.Posicao)
                                             : QStringLiteral("nas posições %1 a %2").arg(l.Tipo.Posicao).arg(l.Tipo.Ate());
    // The remittance's mark is tested before the general mismatch, so sending the wrong one of the
    // two files gets the message that tells the user which to use.
    if (tipo == l.Remessa)
        throw Exception(QStringLiteral("Atenção! Não pode ser processado no Retorno um arquivo de Remessa: o arquivo é uma remessa, não um "
                                       "retorno (o header do leiaute %1 traz \"%2\", remessa, %3). É o arquivo que foi enviado ao banco; "
                                       "processe o arquivo de retorno que o banco devolveu.")
                            .arg(l.Nome, tipo, onde));
    // With no return mark described (Pag-For 500, Unibanco), anything that got past the test above
    // is accepted.
    if (!l.Retorno.isEmpty() && tipo != l.Retorno)
        throw Exception(QStringLiteral("O arquivo não é um retorno do leiaute %1: o header traz \"%2\" %3, onde um retorno traz \"%4\" "
                                       "e uma remessa \"%5\".")
                            .arg(l.Nome, tipo, onde, l.Retorno, l.Remessa));
}

// Narrows the accounts in two passes, company fields and then account fields. More than one
// account may remain, when the fields the layout carries do not tell them apart.
TIdentificacaoArquivo IdentificaArquivo(const TArquivoRetorno& a, const TIdentidadeLeiaute& l, const QString& banco,
                                        const QList<TContaRetorno>& contas)
{
    TIdentificacaoArquivo id;
    if (contas.isEmpty())
        throw Exception(QStringLiteral("A empresa não tem conta com pagamento eletrônico no banco %1: o arquivo de retorno não tem a que pagamentos "
                                       "responder.")
                            .arg(banco));
    const TRegistroRetorno* r = registroIdentificacao(a, l);
    // Nothing to compare: no fields described, or no record of the identifying type. Every account
    // stays a candidate and Descricao stays empty.
    if (!r || l.Campos.isEmpty()) {
        id.Contas = contas;
        return id;
    }
    const QString fonte = l.CampoTipoIdentificacao.Definido() ? QStringLiteral("os registros de pagamento trazem")
                                                              : QStringLiteral("o header traz");
    const QString empresaArquivo = doArquivo(*r, l.Campos, true);
    const QString contaArquivo = doArquivo(*r, l.Campos, false);
    // Either half is empty when the layout has no field of that kind; the comma goes in only
    // between two halves.
    id.Descricao = empresaArquivo.isEmpty() ? contaArquivo : contaArquivo.isEmpty() ? empresaArquivo : empresaArquivo + QStringLiteral(", ") + contaArquivo;

    QList<TContaRetorno> daEmpresa;
    // First pass. A layout with no company field (Unibanco) keeps every account here, so it can
    // only be refused by the second pass.
    for (const TContaRetorno& c : contas) {
        bool ok = true;
        for (const TCampoIdentidade& f : l.Campos)
            ok = ok && (!f.Empresa || confere(*r, c, f));
        if (ok)
            daEmpresa << c;
    }
    if (daEmpresa.isEmpty()) {
        QStringList nossas;
        for (const TContaRetorno& c : contas) {
            const QString t = QStringLiteral("%1 (%2)").arg(daConta(c, l.Campos, true), c.NomeEmpresa.trimmed().isEmpty() ? nomeConta(c)
                                                                                                                      : c.NomeEmpresa.trimmed());
            // Several accounts of one company give the same text, which the message should list
            // once.
            if (!nossas.contains(t))
                nossas << t;
        }
        throw Exception(QStringLiteral("O arquivo de retorno é de outra empresa: %1 %2, e as contas do banco %3 são da empresa de %4. "
                                       "Nada do arquivo foi lido.")
                            .arg(fonte, empresaArquivo, banco, nossas.join(QStringLiteral("; "))));
    }
    // Second pass, over the accounts of the right company only, so that a failure here can be
    // reported as a wrong account and list just that company's accounts.
    for (const TContaRetorno& c : daEmpresa) {
        bool ok = true;
        for (const TCampoIdentidade& f : l.Campos)
            ok = ok && (f.Empresa || confere(*r, c, f));
        if (ok)
            id.Contas << c;
    }
    if (id.Contas.isEmpty()) {
        QStringList nossas;
        for (const TContaRetorno& c : daEmpresa)
            nossas << QStringLiteral("%1 (%2)").arg(daConta(c, l.Campos, false), nomeConta(c));
        throw Exception(QStringLiteral("O arquivo de retorno é de outra conta: %1 %2, e a empresa não tem essa conta no banco %3; "
                                       "%4 %5. Nada do arquivo foi lido.")
                            .arg(fonte, contaArquivo, banco,
                                 nossas.size() == 1 ? QStringLiteral("a conta cadastrada é") : QStringLiteral("as contas cadastradas são"),
                                 nossas.join(QStringLiteral("; "))));
    }
    return id;
}

// EXISTS tests, not joins, keep one row per account however many parameters or payments it has;
// the LEFT JOIN keeps an account whose company row is absent. The order by key makes the lists in
// the messages stable.
QList<TContaRetorno> ContasDoBanco(int banco)
{
    auto q = TQuery::Consulta(
        {QStringLiteral("SELECT /*PRG# 7327*/ C.SEQUENCIAL_CONTA_CORRENTE, C.NOME, E.RAZAO_SOCIAL, NVL(C.CNPJ, E.CNPJ) CNPJ, C.CODIGO_AGENCIA, C.DIGITO_AGENCIA,"),
         QStringLiteral("       C.NUMERO_CONTA, C.DIGITO_CONTA, C.IDENTIFICACAO_EMPRESA, C.CODIGO_CONVENIO_PAGAMENTO"),
         QStringLiteral("  FROM KORVU_FIN.CONTA_CORRENTE C"),
         QStringLiteral("  LEFT JOIN KORVU_FIS.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA"),
         QStringLiteral(" WHERE C.CODIGO_BANCO = :banco"),
         // A return of payments answers an account that pays electronically: a collection account
         // of the same bank (boletos only) is none of its candidates.
         QStringLiteral("   AND (EXISTS (SELECT 1 FROM KORVU_FIN.PARAMETRO_PAGAMENTO_ELETRONICO X"),
         QStringLiteral("                 WHERE X.SEQUENCIAL_CONTA_CORRENTE = C.SEQUENCIAL_CONTA_CORRENTE)"),
         QStringLiteral("        OR EXISTS (SELECT 1 FROM KORVU_FIN.PAGAMENTO_ELETRONICO P"),
         QStringLiteral("                    WHERE P.SEQUENCIAL_CONTA_CORRENTE = C.SEQUENCIAL_CONTA_CORRENTE))"),
         QStringLiteral(" ORDER BY C.SEQUENCIAL_CONTA_CORRENTE")});
    q->ParamByName(QStringLiteral("banco")).SetAsInteger(banco);
    q->Open();
    QList<TContaRetorno> contas;
    auto texto = [&](const char* coluna) { return q->FieldByName(QLatin1String(coluna)).AsString(); };
    // Filled by position: the values must follow the order of TContaRetorno's members. Nine of
    // them are QString, so two swapped columns would still compile.
    for (; !q->Eof(); q->Next())
        contas << TContaRetorno{q->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsLargeInt(),
                                texto("NOME"),
                                texto("RAZAO_SOCIAL"),
                                texto("CNPJ"),
                                texto("CODIGO_AGENCIA"),
                                texto("DIGITO_AGENCIA"),
                                texto("NUMERO_CONTA"),
                                texto("DIGITO_CONTA"),
                                texto("IDENTIFICACAO_EMPRESA"),
                                texto("CODIGO_CONVENIO_PAGAMENTO")};
    return contas;
}

// The order of Campos is the order in which the messages name the fields; the agreement comes
// last.
TIdentidadeLeiaute IdentidadeCnab240(const QList<TCampoIdentidade>& convenio)
{
    TIdentidadeLeiaute l;
    l.Nome = QStringLiteral("CNAB 240");
    l.Tipo = Pos(143, 143);
    l.Remessa = QStringLiteral("1");
    l.Retorno = QStringLiteral("2");
    l.Campos = {cnpj(Pos(19, 32)), agencia(Pos(53, 57)), conta(Pos(59, 70))};
    l.Campos += convenio;
    return l;
}

// No Confere here, so the whole code must match, leading zeros aside.
TCampoIdentidade ConvenioPagamento()
{
    return {"convênio", false, Pos(33, 52), [](const TContaRetorno& c) { return c.Convenio; }};
}

// Adds a second accepted form. For the agreement "1234567" the file may hold "001234567" followed
// by other digits: the whole texts differ, but the first nine digits are the same number.
TCampoIdentidade ConvenioCnab240()
{
    TCampoIdentidade f = ConvenioPagamento();
    // Banco do Brasil's writer puts the first nine digits, zero-filled, and the bank's product code.
    f.Confere = [](const QString& doArquivo, const TContaRetorno& c) {
        return iguais(doArquivo, c.Convenio) || iguais(doArquivo.left(9), c.Convenio.trimmed().left(9));
    };
    return f;
}

TCampoIdentidade ConvenioSantander()
{
    // The bank's code, the agency and the company's code at the bank, as the payment file writes them.
    return {"convênio", false, Pos(33, 52), [](const TContaRetorno& c) {
                // Without a company code the result is empty and the field is not compared. Agency
                // "3064" and code "12345" give "33" + "3064" + "000000012345"; the file's 20
                // positions then hold "00333064000000012345", equal once leading zeros are
                // dropped. A code longer than 12 characters is cut to its first 12.
                return c.Identificacao.trimmed().isEmpty() ? QString()
                                                           : QStringLiteral("33") + c.Agencia.trimmed().left(5)
                                                                 + c.Identificacao.trimmed().rightJustified(12, u'0', true);
            }};
}

// Compared in the account pass, though the value is the company's code.
TCampoIdentidade IdentificacaoHsbc() { return codigoEmpresa(Pos(33, 38), false); }

// Changes the account field by finding it at position 59, so it depends on IdentidadeCnab240
// keeping the account there.
TIdentidadeLeiaute IdentidadeHsbc()
{
    TIdentidadeLeiaute l = IdentidadeCnab240({IdentificacaoHsbc()});
    // HSBC's account carries all but the last of the account's check characters.
    for (TCampoIdentidade& f : l.Campos)
        if (f.Campo.Posicao == 59)
            f.Esperado = [](const TContaRetorno& c) {
                // Account "12345" with check characters "67" gives "123456"; with the single
                // character "7" it gives "12345".
                const QString dv = c.DigitoConta.trimmed();
                return c.Conta.trimmed() + (dv.size() > 1 ? dv.chopped(1) : QString());
            };
    return l;
}

// Retorno stays empty, so any mark but "0" passes as a return. The CNPJ field has 15 positions;
// the extra leading zero is dropped in the comparison.
TIdentidadeLeiaute IdentidadePagfor()
{
    TIdentidadeLeiaute l;
    l.Nome = QStringLiteral("Pag-For 500");
    l.Tipo = Pos(106, 106);
    l.Remessa = QStringLiteral("0");
    // The code the bank gave the company's agreement names its paying account.
    l.Campos = {cnpj(Pos(11, 25)), codigoEmpresa(Pos(2, 9), false)};
    return l;
}

// The company code is compared in the company pass and the agency in the account pass. No account
// number is read, so accounts sharing both values all remain candidates.
TIdentidadeLeiaute IdentidadeSafra()
{
    TIdentidadeLeiaute l;
    l.Nome = QStringLiteral("Safra 400");
    l.Tipo = Pos(2, 2);
    l.Remessa = QStringLiteral("1");
    l.Retorno = QStringLiteral("2");
    l.Campos = {codigoEmpresa(Pos(27, 34), true), agencia(Pos(38, 44))};
    return l;
}

// Retorno stays empty here too. The type field starts at position 2, which is why the mark below
// lacks the header's first "0".
TIdentidadeLeiaute IdentidadeUnibanco()
{
    TIdentidadeLeiaute l;
    l.Nome = QStringLiteral("Unibanco");
    // The remittance's header (of 320 positions) begins "01REMESSA".
    l.Tipo = Pos(2, 9);
    l.Remessa = QStringLiteral("1REMESSA");
    l.TamanhoRemessa = 320;
    // Every payment record (type "2") begins with the paying account: agency 2-5, account 6-11.
    l.CampoTipoIdentificacao = Pos(1, 1);
    l.TipoIdentificacao = QStringLiteral("2");
    l.Campos = {agencia(Pos(2, 5)), conta(Pos(6, 11))};
    return l;
}

}  // namespace Retorno
