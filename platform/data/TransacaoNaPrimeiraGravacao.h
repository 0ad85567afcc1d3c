#pragma once

#include "platform/core/Exception.h"

#include <QString>

class TDatabase;
class TEngine;

// A transaction held open while a clerk works through a screen (a goods return) begins at its
// first write: what it reads before takes no lock, so the other workstations keep writing until
// then. From the start the database answers InTransaction, so that the writes of the screen's
// forms join it; the first statement that writes (or a savepoint) takes the write lock, and from
// then on a file beside the database says what holds it, so that a clerk who meets the lock is
// told so in Portuguese. Only its opener ends it (Conclui..., Desfaz...): the database's own Commit
// and Rollback are refused while it is open, as while a transaction guard is.
void IniciaTransacaoNaPrimeiraGravacao(TDatabase& db, const QString& oQue);
void ConcluiTransacaoNaPrimeiraGravacao(TDatabase& db);
void DesfazTransacaoNaPrimeiraGravacao(TDatabase& db);
bool TransacaoNaPrimeiraGravacaoAberta(const TDatabase& db);
bool TransacaoPendente(const TDatabase& db);
// Takes the write lock of a transaction still waiting for its first write; nothing otherwise.
void ComecaTransacaoPendente(TDatabase& db);
// Ends the waiting or the announcement of a transaction of the database (its commit or rollback).
void EncerraTransacaoPendente(TDatabase& db);

// What holds the database's write lock in another process ("Uma devolução de mercadorias"),
// empty when nothing announced does.
QString QuemReservaBanco(TEngine* handle);
// The error a clerk gets when the write lock could not be had: the Portuguese text naming what
// holds it when something announced does, else the engine's own text (translated later). On a
// server, a statement of a transaction that met another's lock (a deadlock, a lock time-out, a
// serialization failure) has undone the whole transaction: the clerk is told so in Portuguese.
QString MensagemBancoReservado(TEngine* handle, const QString& textoDoMotor,
                               EDatabaseError::TClasse classe = EDatabaseError::TClasse::Bloqueado);
