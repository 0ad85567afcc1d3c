/*
 * Holds the rules for one payment row, applied to a TRegistroModalidade, a set of named values, so
 * that no query or control is needed. The register finds values by capitalised name, shares its
 * table of names between rows and notes the fields a rule changes, which the caller then writes
 * back. A check returns a filled refusal to stop the post or an empty one to let it go on. The
 * bank check runs before the value check, and both may change the row. The other functions work
 * out amounts, fill in defaults for a chosen form of payment and clear fields that do not belong
 * to it.
 */
#include "payables/modalities/RegrasModalidade.h"

#include "platform/components/TCheckCGC.h"
#include "platform/components/TCheckCPF.h"
#include "shared/ChavePix.h"
#include "shared/RegrasValoresPagar.h"
#include "shared/Rotinas.h"

#include <QDateTime>

#include <cmath>

namespace {

// Names come mostly in capitals already: those are used as they are, without a copy.
QString chaveCampo(const QString& campo)
{
    const QChar* c = campo.constData();
    for (qsizetype i = 0, n = campo.size(); i < n; ++i) {
        const char16_t u = c[i].unicode();
        // Plain letters are judged by range; Unicode is asked only from 0x80 up. The first small
        // letter found settles it, and the whole name is converted.
        if ((u >= u'a' && u <= u'z') || (u >= 0x80 && QChar::isLower(u)))
            return campo.toUpper();
    }
    return campo;
}

// Decides whether Define has something to record. Two nulls are equal and a null differs from any
// value. If either side is Currency both are compared as money, so Currency 10 equals the double
// 10.0. Otherwise the types must match as well: the text 1 put over the integer 1 counts as a
// change.
bool mesmoValorModalidade(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (a.userType() == qMetaTypeId<Currency>() || b.userType() == qMetaTypeId<Currency>()) {
        const Currency ca = a.userType() == qMetaTypeId<Currency>() ? a.value<Currency>() : Currency::FromDouble(a.toDouble());
        const Currency cb = b.userType() == qMetaTypeId<Currency>() ? b.value<Currency>() : Currency::FromDouble(b.toDouble());
        return ca == cb;
    }
    return a == b && a.typeId() == b.typeId();
}

// The form-of-payment codes lists of the bank table name by number ("5" is the code "05").
bool codigoEntre(const QString& modalidade, std::initializer_list<int> codigos)
{
    bool ok = false;
    const int n = modalidade.trimmed().toInt(&ok);
    // A code that is not a whole number, the empty one included, matches no list.
    if (!ok)
        return false;
    for (int c : codigos)
        if (c == n)
            return true;
    return false;
}

// Compares the exact text, unlike codigoEntre: here the code 5 does not match 05.
bool umDosCodigos(const QString& modalidade, std::initializer_list<const char*> codigos)
{
    for (const char* c : codigos)
        if (modalidade == QLatin1String(c))
            return true;
    return false;
}

// The leading true is what makes the result count as a refusal; erro picks the error dialog over
// the warning, and foco names the field to go to.
TRecusaModalidade recusa(const QString& mensagem, bool erro, const QString& foco = QString())
{
    return {true, mensagem, erro, foco};
}

// Every field given is set: not null and not the empty text.
bool preenchidos(const TRegistroModalidade& l, std::initializer_list<const char*> campos)
{
    for (const char* c : campos)
        if (l.Vazio(QLatin1String(c)))
            return false;
    return true;
}

// TIPO_CONTA of a PIX row in the two-digit form of the PIX layouts.
void normalizaTipoContaPix(TRegistroModalidade& l)
{
    // Only 1 and 2 are rewritten, so a value already in two digits passes unchanged and the step
    // can be repeated.
    const QString tipo = l.Texto(QStringLiteral("TIPO_CONTA"));
    if (tipo == u"1")
        l.Define(QStringLiteral("TIPO_CONTA"), QStringLiteral("01"));
    else if (tipo == u"2")
        l.Define(QStringLiteral("TIPO_CONTA"), QStringLiteral("02"));
}

// Checks forms 45 (by key) and 47 (by QR code); any other form passes untouched. The row is
// changed on the way, as the account type is put in two digits before the required fields are
// tested. The required fields depend on the paying bank given.
TRecusaModalidade verificaPix(TRegistroModalidade& l, int banco)
{
    const QString m = l.Texto(QStringLiteral("MODALIDADE_PAGAMENTO"));
    const QString verificar = QStringLiteral("\nFavor Verificar!");
    if (m == u"45") {
        const QString tipo = l.Texto(QStringLiteral("TIPO_CHAVE"));
        const QString chave = l.Texto(QStringLiteral("CHAVE_PIX"));
        // A key type without a key gets its own message here, before the key's format is examined.
        if (!l.Vazio(QStringLiteral("TIPO_CHAVE")) && chave.isEmpty())
            return recusa(QStringLiteral("O tipo de chave está marcado, necessário informar a chave pix."), false);
        // The key box's own check (ChavePix): the save refuses what leaving the box refuses.
        const QString falhaChave = VerificaChavePix(tipo, chave);
        if (!falhaChave.isEmpty())
            return recusa(falhaChave, true);
        normalizaTipoContaPix(l);
        // FINALIDADE_DOC is the field the messages call Tipo de serviço. Bank 237 also requires
        // the account type, which bank 341 does not.
        if (banco == 237 && !preenchidos(l, {"TIPO_CHAVE", "CHAVE_PIX", "TIPO_CONTA", "FINALIDADE_DOC"}))
            return recusa(QStringLiteral("Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço são obrigatórios para a modalidade 45.")
                              + verificar,
                          false);
        if (banco == 341 && !preenchidos(l, {"TIPO_CHAVE", "CHAVE_PIX", "FINALIDADE_DOC"}))
            return recusa(QStringLiteral("Os Campos: Tipo de Chave, Chave Pix e Tipo de serviço são obrigatórios para a modalidade 45.") + verificar,
                          false);
    } else if (m == u"47") {
        normalizaTipoContaPix(l);
        if (banco == 237 && !preenchidos(l, {"PIX_QRCODE", "TIPO_CONTA", "FINALIDADE_DOC"}))
            return recusa(QStringLiteral("Os Campos: Pix QR-CODE, Tipo de Conta e Tipo de serviço são obrigatórios para a modalidade 47.")
                              + verificar,
                          false);
        if (banco == 341 && !preenchidos(l, {"PIX_QRCODE", "FINALIDADE_DOC"}))
            return recusa(QStringLiteral("Os Campos: Pix QR-CODE e Tipo de serviço são obrigatórios para a modalidade 47.") + verificar, false);
    }
    return {};
}

// The three boleto fields a Bradesco CNAB 240 or Sicoob bill needs.
TRecusaModalidade verificaContaComCodigoBarras(const TRegistroModalidade& l)
{
    if (l.Vazio(QStringLiteral("CODIGO_BARRA_BOLETO")))
        return recusa(QStringLiteral("Atenção! É obrigatório o preenchimento do código de barras. Por favor verique."), true);
    // Counts a null, a blank text and the platform's zero date as no date. A text that does not
    // convert to a date is not treated as missing here.
    const auto semData = [&](const char* campo) {
        const QVariant v = l.Valor(QLatin1String(campo));
        if (v.isNull() || v.toString().trimmed().isEmpty())
            return true;
        // A date of 0 is the platform's 30/12/1899.
        const QDate d = v.toDate();
        return d.isValid() && d == QDate(1899, 12, 30);
    };
    if (semData("DATA_VENCIMENTO_BOLETO"))
        return recusa(QStringLiteral("Atenção! É obrigatório o preenchimento da data vencimento Por favor verique."), true);
    if (semData("DATA_PAGAMENTO_BOLETO"))
        return recusa(QStringLiteral("Atenção! É obrigatório o preenchimento da data pagamento Por favor verique."), true);
    return {};
}

// A Bradesco agency or account the digit routine takes: one to seven digits.
bool cabeEmBase7(const QString& numero) { return !numero.isEmpty() && numero.size() <= 7 && SomenteDigitos(numero) == numero; }

}  // namespace

// --- TRegistroModalidade ---------------------------------------------------------------------------

TRegistroModalidade::TRegistroModalidade(std::initializer_list<std::pair<QString, QVariant>> valores)
{
    // Names are capitalised on the way in, and a name given twice keeps the last value. Nothing is
    // marked as changed.
    for (const auto& [campo, valor] : valores)
        Guarda(chaveCampo(campo), valor);
}

// The names may be shared with other rows. Constness is cast away only to fit the member; Guarda
// copies a shared table before adding to it.
TRegistroModalidade::TRegistroModalidade(std::shared_ptr<const TNomesRegistro> nomes, QList<QVariant> valores)
    : nomes_(std::const_pointer_cast<TNomesRegistro>(std::move(nomes))), valores_(std::move(valores))
{
    // Keeps one value per name: missing values become null and surplus ones are dropped, so a
    // position found in the table is valid in the list.
    valores_.resize(nomes_ ? nomes_->Campos.size() : 0);
}

// Makes the table that many rows can share, with an index whatever the number of names. If two
// names agree once capitalised, the later position is the one found.
std::shared_ptr<const TNomesRegistro> TRegistroModalidade::Nomes(const QStringList& campos)
{
    auto nomes = std::make_shared<TNomesRegistro>();
    nomes->Campos = campos;
    nomes->Posicao.reserve(campos.size());
    for (int i = 0; i < campos.size(); ++i)
        nomes->Posicao.insert(chaveCampo(campos.at(i)), i);
    return nomes;
}

// Expects a name already capitalised by chaveCampo and gives -1 when it is absent.
int TRegistroModalidade::Posicao(const QString& chave) const
{
    if (!nomes_)
        return -1;
    // An index, once it exists, covers all the names, so a miss in it is final.
    if (!nomes_->Posicao.isEmpty())
        return nomes_->Posicao.value(chave, -1);
    // A few names added one by one (a title's fields, a company's): looked up in order.
    const QStringList& campos = nomes_->Campos;
    // The plain comparison works because the names of a table without an index were stored
    // capitalised by Guarda.
    for (qsizetype i = 0; i < campos.size(); ++i)
        if (campos.at(i) == chave)
            return int(i);
    return -1;
}

void TRegistroModalidade::Guarda(const QString& chave, const QVariant& valor)
{
    // A known field changes only this row's value; the table of names, perhaps shared, is not
    // touched.
    const int i = Posicao(chave);
    if (i >= 0) {
        valores_[i] = valor;
        return;
    }
    // A new field: into a table of names this row alone holds; a shared one is copied first.
    if (!nomes_) {
        nomes_ = std::make_shared<TNomesRegistro>();
        nomes_->Campos.reserve(kCamposEmOrdem);
        valores_.reserve(kCamposEmOrdem);
    } else if (nomes_.use_count() > 1)
        nomes_ = std::make_shared<TNomesRegistro>(*nomes_);
    TNomesRegistro& nomes = *nomes_;
    nomes.Campos << chave;
    // Names without an index stay so up to kCamposEmOrdem; the one that goes past it has them all
    // indexed at once. The new position is the size of the value list before the value is added.
    if (!nomes.Posicao.isEmpty())
        nomes.Posicao.insert(chave, int(valores_.size()));
    else if (nomes.Campos.size() > kCamposEmOrdem)
        for (int j = 0; j < nomes.Campos.size(); ++j)
            nomes.Posicao.insert(nomes.Campos.at(j), j);
    // The value goes in last. Names and values must grow together, since a position in one is used
    // in the other.
    valores_ << valor;
}

// An unknown field gives the same null as a field that holds null, so callers cannot tell the two
// apart.
QVariant TRegistroModalidade::Valor(const QString& campo) const
{
    const int i = Posicao(chaveCampo(campo));
    return i >= 0 ? valores_.at(i) : QVariant();
}

bool TRegistroModalidade::Nulo(const QString& campo) const { return Valor(campo).isNull(); }

// A text of blanks is not empty here, as nothing is trimmed, and a zero amount counts as filled.
bool TRegistroModalidade::Vazio(const QString& campo) const
{
    const QVariant v = Valor(campo);
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

namespace {

QString textoModalidade(const QVariant& v)
{
    if (v.isNull())
        return QString();
    // Money is written with two decimals, so the text of a Currency differs from that of a whole
    // double of the same value.
    if (v.userType() == qMetaTypeId<Currency>())
        return v.value<Currency>().ToPlain(2);
    if (v.typeId() == QMetaType::Double) {
        // A whole double below 1e15 is written without decimals or exponent, so a code read as
        // 237.0 becomes 237 and can match. Others take up to 15 significant digits.
        const double d = v.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

}  // namespace

QString TRegistroModalidade::Texto(const QString& campo) const { return textoModalidade(Valor(campo)); }

// Null and text that cannot be read as money both give zero, so a caller that must tell an absent
// amount from zero has to ask Nulo first.
Currency TRegistroModalidade::Dinheiro(const QString& campo) const
{
    const QVariant v = Valor(campo);
    if (v.isNull())
        return Currency();
    if (v.userType() == qMetaTypeId<Currency>())
        return v.value<Currency>();
    if (v.typeId() == QMetaType::QString) {
        Currency c;
        return Currency::TryParse(v.toString().trimmed(), c) ? c : Currency();
    }
    return Currency::FromDouble(v.toDouble());
}

qint64 TRegistroModalidade::Inteiro(const QString& campo) const
{
    // A whole number held as one is its own answer (the text below would give it back).
    const QVariant v = Valor(campo);
    if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
        return v.toLongLong();
    // The text 05 gives 5, and 12.7 fails as a whole number, is read as a double and is cut to 12.
    // Null, blank or unreadable text gives 0.
    const QString t = textoModalidade(v).trimmed();
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (ok)
        return n;
    const double d = t.toDouble(&ok);
    return ok ? qint64(d) : 0;
}

// Loads a value as read from the source, without marking it as changed; rules use Define so that
// their changes are written back.
void TRegistroModalidade::Carrega(const QString& campo, const QVariant& valor) { Guarda(chaveCampo(campo), valor); }

void TRegistroModalidade::Define(const QString& campo, const QVariant& valor)
{
    // Setting an equal value, or a null in a field the register lacks, does nothing. This keeps
    // Alterados down to real changes and keeps clearing from adding names.
    const QString chave = chaveCampo(campo);
    const int i = Posicao(chave);
    if (i >= 0 && mesmoValorModalidade(valores_.at(i), valor))
        return;
    if (i < 0 && valor.isNull())
        return;
    Guarda(chave, valor);
    // A field changed twice is listed once; the caller reads its latest value.
    if (!alterados_.contains(chave))
        alterados_.append(chave);
}

// --- The checks before posting ----------------------------------------------------------------------

QString TipoPessoaDoDocumento(const QString& documento)
{
    QString digitos;
    // Dots, slashes, hyphens and blanks are dropped; any other character makes the document
    // unreadable and gives an empty answer.
    for (const QChar c : documento) {
        if (c.isDigit())
            digitos += c;
        else if (c != u'.' && c != u'/' && c != u'-' && c != u' ')
            return {};
    }
    // Eleven digits make a person (F) and fourteen a company (J). The length alone decides; the
    // check digits are not looked at.
    return digitos.size() == 11 ? QStringLiteral("F") : digitos.size() == 14 ? QStringLiteral("J") : QString();
}

// Runs only when the configuration asks for it. A payee with neither name nor document passes, but
// a name without a document is still checked. Any person type other than J, the empty one
// included, is checked as a CPF.
TRecusaModalidade ValidaFavorecido(const TRegistroModalidade& l, bool validarCnpjCpf)
{
    if (!validarCnpjCpf)
        return {};
    const QString nome = l.Texto(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO")).trimmed();
    const QString documento = l.Texto(QStringLiteral("CNPJ_CPF_FAVORECIDO")).trimmed();
    if (nome.isEmpty() && documento.isEmpty())
        return {};
    if (l.Texto(QStringLiteral("TIPO_PESSOA_FAVORECIDO")) == u"J") {
        if (!TCheckCGC::IsValid(documento))
            return recusa(QStringLiteral("CNPJ do Favorecido inválido !"), true);
    } else if (!TCheckCPF::IsValid(documento)) {
        return recusa(QStringLiteral("CPF do Favorecido inválido !"), true);
    }
    return {};
}

TRecusaModalidade VerificaBancoModalidade(TRegistroModalidade& l, const TContextoModalidade& c)
{
    const qint64 banco = l.Inteiro(QStringLiteral("CODIGO_BANCO_MODALIDADE"));
    const QString m = l.Texto(QStringLiteral("MODALIDADE_PAGAMENTO"));
    // The paying bank decides which rules apply, and the forms in its list skip the payee's
    // document check. For bank 1 the form 11 is exempt while 01 is not. A row without a bank falls
    // to the default and is stopped later by the value checks.
    switch (banco) {
    case 237:
        // The PIX check comes first and may change the account type; a refusal by it ends the
        // check before the payee is looked at.
        if (auto r = verificaPix(l, 237))
            return r;
        return ValidaFavorecido(l, c.ValidarCnpjCpf);
    case 399:
        if (l.Texto(QStringLiteral("FINALIDADE_DOC")).trimmed() != u"22")
            return ValidaFavorecido(l, c.ValidarCnpjCpf);
        return {};
    case 1:
        if (!codigoEntre(m, {11, 16, 17, 18, 21, 22, 23, 24}))
            return ValidaFavorecido(l, c.ValidarCnpjCpf);
        return {};
    case 275:
        if (!codigoEntre(m, {16, 17, 18, 22, 23, 24, 25, 26, 27}))
            return ValidaFavorecido(l, c.ValidarCnpjCpf);
        return {};
    case 409:
        if (!codigoEntre(m, {5, 6, 7}))
            return ValidaFavorecido(l, c.ValidarCnpjCpf);
        return {};
    case 341:
        // Here the payee comes before PIX, so with both at fault the clerk sees the document's
        // message. The exempt forms still go through the PIX check.
        if (!codigoEntre(m, {16, 17, 18, 19, 22, 25, 27, 28}))
            if (auto r = ValidaFavorecido(l, c.ValidarCnpjCpf))
                return r;
        return verificaPix(l, 341);
    default: return {};  // Sicoob's payee is checked with its other rules
    }
}

// Advice on splitting is added only for a boleto below the open value; a larger one gets the first
// sentence alone. A boleto of 300 against 1000 open names the parts 300 and 700.
QString MensagemValorBoleto(const Currency& boleto, const Currency& emAberto)
{
    QString m = QStringLiteral("Atenção! O valor aberto do título é diferente do valor contido na linha digitável do Boleto. Verifique!");
    // A boleto for part of the title is refused all the same; the clerk is told how to pay a
    // part by boleto and the rest another way.
    if (boleto < emAberto)
        m += QStringLiteral("\n\nUm boleto só paga o título inteiro, e este boleto (R$ %1) é parte do valor em aberto (R$ %2). Para pagar"
                            " uma parte por boleto e o restante por PIX ou TED, divida o título antes em dois, um de R$ %1 (o do boleto)"
                            " e outro dos R$ %3 restantes (\"Gerar Parcelas\" divide em parcelas iguais); depois dê a cada título a sua"
                            " modalidade de pagamento.")
                 .arg(boleto.ToBR(), emAberto.ToBR(), (emAberto - boleto).ToBR());
    return m;
}

// Stops at the first refusal, so the order of the checks decides which message is seen. Fields
// filled or cleared before a refusal stay changed in the register.
TRecusaModalidade VerificaValoresModalidade(TRegistroModalidade& l, const TContextoModalidade& c)
{
    // The value limit: what the title's rows commit with this row, against its net value.
    Currency comprometido = c.ValorTotal - c.ValorModalidadeBaixada;
    const Currency valor = l.Dinheiro(QStringLiteral("VALOR"));
    // With a total of 800 and 200 paid, 600 is committed. A new row of 500 makes 1100 and is
    // refused against a net value of 1000; changing a stored row from 300 to 500 gives 600 - 300 +
    // 500 = 800 and passes.
    comprometido = c.Inserindo ? comprometido + valor : comprometido - c.ValorAntigo + valor;
    // Both sides are rounded to cents, so a fraction below a cent cannot refuse a row that uses
    // the exact remainder.
    if (ArredondaCentavos(c.ValorLiquido) < ArredondaCentavos(comprometido))
        return recusa(QStringLiteral("O valor a pagar não pode ser maior que o valor do título!"), false, QStringLiteral("VALOR"));

    // The boleto's value against the title's (any of three passes).
    const qint64 bancoFornecedor = l.Inteiro(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    const Currency documento = ArredondaCentavos(l.Dinheiro(QStringLiteral("VALOR_DOCUMENTO")));
    // A row with no boleto value skips the comparison, as does one whose payee bank is 33.
    if (bancoFornecedor != 33 && documento > Currency()) {
        const bool confere = documento == ArredondaCentavos(c.ValorTitulo) || documento == ArredondaCentavos(c.ValorAberto)
                          || documento == ArredondaCentavos(c.ValorAtualizado);
        // The message compares with the open value, or with the title's value when nothing is
        // open.
        if (!confere)
            return recusa(MensagemValorBoleto(documento, ArredondaCentavos(c.ValorAberto > Currency() ? c.ValorAberto : c.ValorTitulo)),
                          false, QStringLiteral("DESCRICAO_MODALIDADE"));
    }

    const QString m = l.Texto(QStringLiteral("MODALIDADE_PAGAMENTO"));
    // A boleto of Bradesco: the payee's account as Bradesco numbers it, its digits worked out.
    if (bancoFornecedor == 237 && m == u"31") {
        // The account is tested for dots and hyphens before its length, so that a punctuated
        // number gets the message that explains it.
        const QString conta = l.Texto(QStringLiteral("CONTA_CORRENTE_FORNECEDOR"));
        if (conta.contains(u'.') || conta.contains(u'-'))
            return recusa(QStringLiteral("Atenção! A Conta Corrente informada(") + conta
                              + QStringLiteral(") possui caracteres especiais. Verifique o cadastro de Entidades!"),
                          false);
        // The digit routine takes one to seven digits; anything else would give a digit that means nothing.
        const QString agencia = l.Texto(QStringLiteral("CODIGO_AGENCIA_FORNECEDOR")).trimmed();
        const QString numero = conta.trimmed();
        if ((!agencia.isEmpty() && !cabeEmBase7(agencia)) || (!numero.isEmpty() && !cabeEmBase7(numero)))
            return recusa(QStringLiteral("Atenção! A agência (") + agencia + QStringLiteral(") e a conta (") + numero
                              + QStringLiteral(") do Bradesco devem ter até 7 dígitos. Verifique o cadastro de Entidades!"),
                          false);
        // The digit is worked out again and replaces the one in the row. An empty agency or
        // account is let through and its digit left alone.
        if (!agencia.isEmpty())
            l.Define(QStringLiteral("DIGITO_AGENCIA_FORNECEDOR"), DigitoModulo11Base7(agencia));
        if (!numero.isEmpty())
            l.Define(QStringLiteral("DIGITO_CONTA_FORNECEDOR"), DigitoModulo11Base7(numero));
    }

    // Tests for null because Inteiro would turn a missing bank into 0, which none of the bank
    // rules below would refuse.
    if (l.Nulo(QStringLiteral("CODIGO_BANCO_MODALIDADE")))
        return recusa(QStringLiteral("É necessário informar o Banco! "), true);
    const qint64 banco = l.Inteiro(QStringLiteral("CODIGO_BANCO_MODALIDADE"));

    if (banco == 399) {
        // Forms in the first list need the payee's account in the paying bank itself; those in the
        // second need it in another bank.
        if (umDosCodigos(m, {"01", "02", "05", "07", "30", "34"}) && bancoFornecedor != banco)
            return recusa(QStringLiteral("Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco"), false);
        if (umDosCodigos(m, {"03", "31"}) && bancoFornecedor == banco)
            return recusa(QStringLiteral("Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes"), false);
    }
    if (banco == 409 && umDosCodigos(m, {"02", "03", "04"}) && bancoFornecedor != 409)
        return recusa(QStringLiteral("Atenção! Esta modalidade de pagamento só é permitida entre contas do banco 409-Unibanco!."), false);

    // For bank 33 the bar code belongs to forms 11, 30 and 31; another form drops one left over
    // from an earlier choice.
    if (banco == 33 && !umDosCodigos(m, {"11", "30", "31"}))
        l.Limpa(QStringLiteral("CODIGO_BARRA_BOLETO"));

    if (banco == 237 && c.LeiautePagfor == u"CNAB 240") {
        // The bank code is filled from the paying bank only when null, so a value already there is
        // kept.
        if (l.Nulo(QStringLiteral("CODIGO_BANCO")))
            l.Define(QStringLiteral("CODIGO_BANCO"), l.Texto(QStringLiteral("CODIGO_BANCO_MODALIDADE")));
        if (m == u"11")
            if (auto r = verificaContaComCodigoBarras(l))
                return r;
    }

    if (banco == 756) {
        // The payee's document is checked here because VerificaBancoModalidade lets this bank
        // through.
        if (auto r = ValidaFavorecido(l, c.ValidarCnpjCpf))
            return r;
        if (l.Nulo(QStringLiteral("CODIGO_BANCO")))
            l.Define(QStringLiteral("CODIGO_BANCO"), l.Texto(QStringLiteral("CODIGO_BANCO_MODALIDADE")));
        if (m == u"11")
            if (auto r = verificaContaComCodigoBarras(l))
                return r;
        // Form 16 keeps the tax reference and the INSS parameter; any other form clears them, the
        // shown code and description together with the stored id.
        if (m != u"16")
            for (const char* campo : {"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS", "DESCRICAO_PARAMETRO_PAG_INSS",
                                      "ID_PARAMETRO_PAGAMENTO_INSS"})
                l.Limpa(QLatin1String(campo));
    }
    return {};
}

// --- New rows and the portfolio value -------------------------------------------------------------------

Currency ValorNovaModalidade(Currency valorAtualizadoTitulo, Currency valorTotal, Currency valorModalidadeBaixada)
{
    // With 1000 due, 700 entered and 200 of it paid, 500 is still committed and the new row
    // proposes 500. The result may be negative, as it is not cut at zero.
    return valorAtualizadoTitulo - (valorTotal - valorModalidadeBaixada);
}

// Without rows the value is the amount due, cut at zero. With rows it is what they leave over:
// 1000 due and 700 entered give 300, and 1200 entered give 0. If rows exist and nothing is due,
// the result is undefined and the title keeps its stored value.
TValorCarteira ValorCarteiraModalidade(Currency v, bool temLinhas, Currency lancado)
{
    if (!temLinhas)
        return {true, v < Currency() ? Currency() : v};
    if (v <= Currency())
        return {};
    const Currency resto = v - lancado;
    return {true, resto < Currency() ? Currency() : resto};
}

// --- Banco do Brasil --------------------------------------------------------------------------------

void DefineModalidadeBrasil(TRegistroModalidade& l, int item, bool inserindo)
{
    // Applies to paying bank 1 only; a row of any other bank is left as it is.
    if (l.Inteiro(QStringLiteral("CODIGO_BANCO_MODALIDADE")) != 1)
        return;
    l.Limpa(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"));
    l.Limpa(QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS"));
    // Defaults of a new row, set before the choice is applied so that the cases below can replace
    // them.
    if (inserindo) {
        l.Define(QStringLiteral("TIPO_PESSOA_FAVORECIDO"), QStringLiteral("F"));
        l.Define(QStringLiteral("FINALIDADE_DOC"), QStringLiteral("20"));
    }
    // The item is a position in this list, whose order is not numeric: item 7 is form 31 and item
    // 8 is form 11. The cases below go by position, so moving an entry means changing them too.
    static const char* const codigos[] = {"01", "02", "03", "04", "05", "10", "30", "31", "11", "16", "17", "18", "21", "22", "23", "24"};
    // A position outside the list, such as -1 for no choice, leaves the form of payment alone; the
    // clearing and defaults above have already been applied.
    if (item < 0 || item >= int(std::size(codigos)))
        return;
    l.Define(QStringLiteral("MODALIDADE_PAGAMENTO"), QString::fromLatin1(codigos[item]));
    const auto semContribuinte = [&] {
        l.Limpa(QStringLiteral("TIPO_CONTRIBUINTE"));
        l.Limpa(QStringLiteral("ID_CONTRIBUINTE"));
    };
    switch (item) {
    case 0:
        l.Define(QStringLiteral("CODIGO_BANCO_FORNECEDOR"), 1);
        semContribuinte();
        break;
    case 1:
        // Form 02 carries no account, so the number and its digit are emptied while the bank and
        // agency stay.
        l.Define(QStringLiteral("CONTA_CORRENTE_FORNECEDOR"), QString());
        l.Define(QStringLiteral("DIGITO_CONTA_FORNECEDOR"), QString());
        semContribuinte();
        break;
    case 2: semContribuinte(); break;
    case 3:
        // Unlike the defaults of a new row, this purpose is also set when an existing row is
        // edited.
        l.Define(QStringLiteral("FINALIDADE_DOC"), QStringLiteral("30"));
        semContribuinte();
        break;
    case 4:
        if (inserindo)
            l.Define(QStringLiteral("FINALIDADE_DOC"), QStringLiteral("20"));
        break;
    case 5:
        // Form 10 goes without the payee's bank data; the bank's shown name is cleared with its
        // code so that the two do not disagree.
        for (const char* campo : {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                                  "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"})
            l.Limpa(QLatin1String(campo));
        break;
    default:
        // Reached by items 6 to 15. A new row changes its purpose from the 20 set above to 98,
        // while an edited row keeps its own.
        if (inserindo)
            l.Define(QStringLiteral("FINALIDADE_DOC"), QStringLiteral("98"));
        // Item 11 is form 17, which starts with a revenue code and a zero accumulated revenue. The
        // zero is given as Currency so that it is written back as money.
        if (item == 11 && inserindo) {
            l.Define(QStringLiteral("CODIGO_RECEITA_TRIBUTO"), QStringLiteral("6106"));
            l.Define(QStringLiteral("VALOR_RECEITA_BRUTA_ACUMULADA"), QVariant::fromValue(Currency()));
        }
        break;
    }
}

// --- Saving ------------------------------------------------------------------------------------------------

QString MensagemSomentePixBanrisul()
{
    return QStringLiteral("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"");
}

// Returns the refusal's text, or an empty one when the row passes. Clearing house 009 admits form
// 45 only, and form 45 needs a key type whatever the clearing house.
QString RegraPixBanrisul(const QString& camara, const QString& modalidade, const QString& tipoChave, const QString& chave)
{
    if (camara == u"009" && modalidade != u"45")
        return MensagemSomentePixBanrisul();
    if (modalidade != u"45")
        return QString();
    if (tipoChave.isEmpty())
        return QStringLiteral("Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo \"Tipo PIX\" prenchido! Por favor verifique");
    // Key type 05 needs no key: it is the type for which LimpaCamposPix can keep the bank data
    // instead.
    if (tipoChave != u"05" && chave.trimmed().isEmpty())
        return QStringLiteral("Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo \"CHAVE PIX\" prenchido! Por favor verifique");
    return QString();
}

// Clears what the chosen PIX form does not use and leaves other forms untouched. It has to run
// after the row is read, since the query fills empty bank fields from the supplier and would
// otherwise give a PIX row an account.
void LimpaCamposPix(TRegistroModalidade& l)
{
    const QString m = l.Texto(QStringLiteral("MODALIDADE_PAGAMENTO"));
    if (m != u"45" && m != u"47")
        return;
    // Bank data stays in one case only: form 45 paid by bank 41 with key type 05. The same row
    // with another key type, or paid by another bank, loses it.
    const bool dadosBancarios = m == u"45" && l.Inteiro(QStringLiteral("CODIGO_BANCO_MODALIDADE")) == 41 && l.Texto(QStringLiteral("TIPO_CHAVE")) == u"05";
    if (!dadosBancarios)
        for (const char* campo : {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                                  "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"})
            l.Limpa(QLatin1String(campo));
    // Form 45 pays by key and drops the QR code; form 47 pays by QR code and drops the key with
    // its type.
    if (m == u"45") {
        l.Limpa(QStringLiteral("PIX_QRCODE"));
    } else {
        l.Limpa(QStringLiteral("TIPO_CHAVE"));
        l.Limpa(QStringLiteral("CHAVE_PIX"));
    }
}
