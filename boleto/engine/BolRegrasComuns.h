#pragma once

#include <QString>

class TBolTitulo;

// Rules that several banks share; each bank's own file says which it uses.

// Modulo 11 up to weight 7 over Carteira and NossoNumero zero-filled to the given widths, the
// remainder mapped: 1 gives "P", 0 gives "0", r gives 11 - r.
QString BolDigitoCarteiraNossoNumero(const TBolTitulo& Titulo, int LarguraCarteira, int LarguraNossoNumero);
// Agency (4), carteira (2), nosso número (11), account (7), "0".
QString BolCampoLivreAgenciaCarteiraConta(const TBolTitulo& Titulo);
// Modulo 10 of agency (4), carteira (3) and nosso número (10).
QString BolDigitoAgenciaCarteiraNossoNumero(const TBolTitulo& Titulo);
// Agency (4), carteira (3), agreement (7), nosso número (10), check digit.
QString BolCampoLivreAgenciaCarteiraConvenio(const TBolTitulo& Titulo, const QString& Digito);
// Modulo 10 of nosso número (15), agency (4) and account (7): the Banco Real digit.
QString BolDigitoNossoNumeroAgenciaConta(const TBolTitulo& Titulo);
// Bradesco's digit and free field, with the layouts of its correspondent banks (320, 422, 229, 707).
// With correspondent 422 both carry the current year from the engine's clock.
QString BolDigitoBradesco(const TBolTitulo& Titulo);
QString BolCampoLivreBradesco(const TBolTitulo& Titulo);
